/*
 * Runs the atomic write and the read of the file layer against real files under a temporary root.
 * A returned error code converts to true on failure, so EXPECT_FALSE means success. The write
 * tests compare content, owner, mode and folder listing before and after.
 */
#include "platform/files.h"

#include <unistd.h>

#include "tests/support/host_test.h"
#include "tests/support/resource_limit.h"

namespace tests {
namespace {

using FilesTest = HostTest;

TEST_F(FilesTest, NewFileIs0644WhateverTheUmask) {
  // The umask belongs to the whole process, so it is put back before any check. Applied to 0644,
  // 077 would leave 0600.
  const mode_t original = umask(077);
  EXPECT_FALSE(host.files.writeAtomically("/etc/pam.d/su", "new"));
  umask(original);
  EXPECT_EQ(mac.read("/etc/pam.d/su"), "new");
  EXPECT_EQ(statusOf("/etc/pam.d/su").st_mode & 07777, 0644U);
}

TEST_F(FilesTest, ReplacementIsANewFileWithTheOldOwnerAndMode) {
  mac.write("/etc/pam.d/su", "old and longer");
  const std::string path = mac.root.resolve("/etc/pam.d/su");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 12, 34), 0);
  }
  // The mode comes after the owner because chown can clear the set-user-ID bit in 04440.
  ASSERT_EQ(chmod(path.c_str(), 04440), 0);
  const auto before = statusOf("/etc/pam.d/su");

  EXPECT_FALSE(host.files.writeAtomically("/etc/pam.d/su", "new"));

  const auto after = statusOf("/etc/pam.d/su");
  EXPECT_EQ(mac.read("/etc/pam.d/su"), "new");
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(std::tie(after.st_uid, after.st_gid, after.st_mode),
            std::tie(before.st_uid, before.st_gid, before.st_mode));
  EXPECT_THAT(mac.namesIn("/etc/pam.d"), ElementsAre("su"));
}

TEST_F(FilesTest, FailedWriteLeavesEverythingAsItWas) {
  mac.write("/etc/file", "old");
  std::error_code outOfRoom;
  {
    // Four bytes cannot hold the 14 of the new text. The block lifts the limit before the later
    // writes.
    const ResourceLimit room(RLIMIT_FSIZE, 4);
    outOfRoom = host.files.writeAtomically("/etc/file", "more than fits");
  }
  EXPECT_TRUE(outOfRoom);
  EXPECT_TRUE(host.files.writeAtomically("/etc/pam.d", "onto a folder"));
  EXPECT_TRUE(host.files.writeAtomically("/etc/missing/file", "into no folder"));

  EXPECT_EQ(mac.read("/etc/file"), "old");
  EXPECT_THAT(mac.namesIn("/etc"), ElementsAre("file", "pam.d"));
}

TEST_F(FilesTest, ReadTellsAMissingFileFromAnUnreadableOne) {
  mac.write("/etc/huge", "");
  std::filesystem::resize_file(mac.root.resolve("/etc/huge"), 65 << 20);
  ASSERT_EQ(mkfifo(mac.root.resolve("/etc/pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("none", mac.root.resolve("/etc/link"));

  std::string bytes;
  // The last path runs through a plain file, which the system reports as "not a directory", yet it
  // counts as missing.
  for (const char* path : {"/etc/none", "/none/none", "/etc/huge/none"}) {
    EXPECT_EQ(host.files.read(path, bytes), std::errc::no_such_file_or_directory) << path;
  }
  // A dangling link counts as unreadable, not as missing.
  for (const char* path : {"/etc/pam.d", "/etc/pipe", "/etc/huge", "/etc/link"}) {
    const std::error_code error = host.files.read(path, bytes);
    EXPECT_TRUE(error && error != std::errc::no_such_file_or_directory) << path;
  }
}

}  // namespace
}  // namespace tests
