#pragma once

// The login property list tells macOS where to find an account's cards, and the user mapping puts
// them there. Both must agree on these.
namespace engine {

// A card identity value is this prefix followed by the common name in the card's certificate.
inline constexpr const char* pivPrefix = "PIV:";

// The attribute of a user record that holds the account's card identity values, among others.
inline constexpr const char* altSecurityIdentitiesKey = "dsAttrTypeStandard:AltSecurityIdentities";

}  // namespace engine
