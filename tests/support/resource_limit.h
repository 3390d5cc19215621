#pragma once

#include <sys/resource.h>

namespace tests {

// Lowers one of the process's limits for as long as it lives.
class ResourceLimit {
 public:
  ResourceLimit(int resource, rlim_t limit) : resource(resource) {
    getrlimit(resource, &original);
    const rlimit lowered{limit, original.rlim_max};
    setrlimit(resource, &lowered);
  }
  ~ResourceLimit() { setrlimit(resource, &original); }

 private:
  int resource;
  rlimit original{};
};

}  // namespace tests
