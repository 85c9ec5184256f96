#pragma once
// The e-Factura access-token renewal as the application object drives it: started once the
// main window is shown, stopped around a database restore and before the program ends.

#include <memory>

/// A background task with a start and a waiting stop.
class ORVTokenTask {
public:
  /// Stops nothing by itself; owners call stop first.
  virtual ~ORVTokenTask();
  /// Stops a previous run, takes the connection data of g_database and starts again.
  virtual void start() = 0;
  /// Clears the running flag and waits until the work has finished; returns at once when
  /// it never started.
  virtual void stop() = 0;
  /// True between start and stop.
  virtual bool isRunning() const = 0;

  /// The program's token renewal task, stopped.
  static std::unique_ptr<ORVTokenTask> make();
};
