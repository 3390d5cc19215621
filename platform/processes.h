#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/descriptor.h"
#include "platform/root.h"
#include "platform/run_loop.h"
#include "platform/text.h"

namespace platform {

// What becomes of a child's standard output.
enum class Output {
  captured,   // The caller reads it with readOutput.
  discarded,  // The child may write any amount, and nobody reads it.
  inherited,  // It is the tool's own.
};

// A started child. Dropping this neither ends the child nor waits for it.
class ChildProcess {
 public:
  ChildProcess(int id, Descriptor output) : id(id), output(std::move(output)) {}

  // Blocks until the child closes its captured output, and gives all of it, or none on failure.
  std::string readOutput() const;

  // Blocks until the child has ended.
  void wait() const;

 private:
  int id;
  Descriptor output;
};

// Starts programs under a root, and collects every child of this process once it has ended.
class Processes {
 public:
  Processes(Root root, RunLoop& runLoop);
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

  // Starts `program` without a shell, or gives nothing if it cannot be started with exactly these
  // arguments. The child inherits the environment and no descriptor but the three standard ones.
  std::optional<ChildProcess> launch(const std::string& program, Strings arguments, Output output);

 private:
  void collectWhenIdle();

  Root root;
  RunLoop& runLoop;
  Timer collector;
};

}  // namespace platform
