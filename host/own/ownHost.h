/*
 * The caller side of Zelgan's own host: what a test or a benchmark needs to
 * load a module by its file name, hand it arrays, call its mexFunction and
 * collect outputs or the error it raised.  The host owns every array.
 */
#ifndef ZELGAN_OWN_HOST_H
#define ZELGAN_OWN_HOST_H

#include <memory>
#include <string>
#include <vector>

#include "mex.h"

namespace ownhost {

struct ZELGAN_HOST_API ArrayDeleter {
    void operator()(mxArray *a) const;
};
using Array = std::unique_ptr<mxArray, ArrayDeleter>;

/* A new zero-filled array of the given class and dimensions. */
ZELGAN_HOST_API Array create(mxClassID id, const std::vector<int> &dims);
ZELGAN_HOST_API Array copyOf(const mxArray *a);
ZELGAN_HOST_API size_t elementSize(mxClassID id);
ZELGAN_HOST_API size_t byteCount(const mxArray *a);

struct CallResult {
    std::vector<Array> outputs; /* max(nlhs, 1) slots, null where nothing was stored */
    bool raised = false;        /* the module called mexErrMsgIdAndTxt */
    std::string id;
    std::string message;
    bool wrotePastOutputs = false;  /* a store beyond the caller's output slots */
    bool storedBeforeError = false; /* an output slot filled by a call that then raised */
    std::string hostFault; /* the module misused the host, e.g. a negative dimension */
};

using Entry = void (*)(int, mxArray **, int, const mxArray **);

/* Calls a module's entry directly, for a module linked into the calling
 * program (the fuzzers); the exit hook it registers lands in *exitHook. */
ZELGAN_HOST_API CallResult callEntry(Entry entry, void (**exitHook)(void), int nlhs,
                                     const std::vector<const mxArray *> &inputs);

/* A module loaded by file name; its exit hook runs when it is unloaded. */
class ZELGAN_HOST_API Module {
public:
    explicit Module(const std::string &path);
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    CallResult call(int nlhs, const std::vector<const mxArray *> &inputs);
    void unload();
    bool loaded() const { return handle_ != nullptr; }

private:
    void *handle_ = nullptr;
    Entry entry_ = nullptr;
    void (*exitHook_)(void) = nullptr;
};

}  // namespace ownhost

#endif
