// Threads and mutexes over POSIX threads. A detached thread owns its thread object
// and deletes it when its body returns; an exception that escapes the body is written
// to standard error instead of ending the program.
#include "core/ORVThread.h"

#include <cstdio>
#include <exception>
#include <pthread.h>

struct ORVThread::Priv {
  pthread_t handle{};
  bool detached = false;
  bool started = false;
};

ORVThread::ORVThread() : m_priv(new Priv) {}

ORVThread::~ORVThread() {
  delete m_priv;
}

void ORVThread::start(Detached detached) {
  launch(detached);
}

bool ORVThread::launch(Detached detached) {
  m_priv->detached = detached == Detached::Yes;
  bool detachedNow = m_priv->detached;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if(detachedNow) pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t handle;
  int rc = pthread_create(&handle, &attr, &ORVThread::entry, this);
  pthread_attr_destroy(&attr);
  // A detached thread may already have deleted this object: touch it no more then.
  if(rc == 0 && !detachedNow) {
    m_priv->handle = handle;
    m_priv->started = true;
  }
  return rc == 0;
}

void *ORVThread::entry(void *pArg) {
  ORVThread *pThread = static_cast<ORVThread *>(pArg);
  try {
    if(pThread->body) pThread->body();
  }
  catch(const std::exception& e) {
    fprintf(stderr, "ORVThread: %s\n", e.what());
  }
  catch(...) {
    fprintf(stderr, "ORVThread: unknown exception\n");
  }
  if(pThread->m_priv->detached) delete pThread;
  return nullptr;
}

void ORVThread::join() {
  if(m_priv->detached || !m_priv->started) return;
  pthread_join(m_priv->handle, nullptr);
  m_priv->started = false;
}

bool ORVThread::isDetached() const {
  return m_priv->detached;
}

void ORVThread::runDetached(std::function<void()> fn) {
  ORVThread *pThread = new ORVThread;
  pThread->body = std::move(fn);
  if(!pThread->launch(Detached::Yes)) delete pThread; // nobody else would free it
}

struct ORVMutex::Priv {
  pthread_mutex_t mutex;
};

ORVMutex::ORVMutex() : m_priv(std::make_unique<Priv>()) {
  pthread_mutex_init(&m_priv->mutex, nullptr);
}

ORVMutex::~ORVMutex() {
  pthread_mutex_destroy(&m_priv->mutex);
}

void ORVMutex::lock() {
  pthread_mutex_lock(&m_priv->mutex);
}

void ORVMutex::unlock() {
  pthread_mutex_unlock(&m_priv->mutex);
}

bool ORVMutex::tryLock() {
  return pthread_mutex_trylock(&m_priv->mutex) == 0;
}
