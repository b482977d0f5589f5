/*
 * Zelgan's own host: arrays, errors that never return to the module, exit
 * hooks and output slots, with the semantics the modules rely on.
 */
#include "ownHost.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef __has_feature
#define ZELGAN_HAS_FEATURE(x) __has_feature(x)
#else
#define ZELGAN_HAS_FEATURE(x) 0
#endif

// count is the product of dims and is fixed at creation: mxSetDimensions accepts only shapes with
// the same product, so data never needs resizing. data comes from calloc and goes back through
// free in destroy.
struct mxArray_tag {
    mxClassID classId;
    std::vector<mwSize> dims;
    size_t count;
    void *data;
};

namespace {

/* A module's library: dlopen where the system has it, LoadLibrary on Windows. */
#ifdef _WIN32
void *openLibrary(const std::string &path) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (library == nullptr)
        throw std::runtime_error("cannot load module: " + path + " (Windows error " +
                                 std::to_string(GetLastError()) + ")");
    return reinterpret_cast<void *>(library);
}
void *symbolOf(void *library, const char *name) {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void closeLibrary(void *library) { FreeLibrary(static_cast<HMODULE>(library)); }
#else
void *openLibrary(const std::string &path) {
    // RTLD_NOW resolves the module's functions at load, so an unresolved one fails here and not in
    // the middle of a call. RTLD_LOCAL keeps its symbols out of the global scope, so modules that
    // each export mexFunction can be loaded side by side.
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error(std::string("cannot load module: ") + dlerror());
    return library;
}
void *symbolOf(void *library, const char *name) { return dlsym(library, name); }
void closeLibrary(void *library) { dlclose(library); }
#endif

/* Raised by mexErrMsgIdAndTxt and caught in Module::call, inside this library. */
struct ModuleError {
    std::string id;
    std::string message;
};

/* Arrays created during the running call; those not stored as outputs are freed after it. */
std::vector<mxArray *> *createdInCall = nullptr;
// Where mexAtExit stores a hook: the address of the hook pointer given to callEntry, which for a
// Module is its exitHook_. Like createdInCall it is set only while an entry runs.
void (**exitHookOfCall)(void) = nullptr;

// {3, 4} gives 12, a zero dimension gives 0, and an empty list gives 1, which matches the 1 x 1
// shape such a list is padded to. The exception for a negative dimension ends up in hostFault when
// it is thrown during a call.
size_t countOf(const std::vector<mwSize> &dims) {
    size_t count = 1;
    for (mwSize d : dims) {
        if (d < 0) throw std::invalid_argument("negative array dimension");
        count *= static_cast<size_t>(d);
    }
    return count;
}

/* The values of an uninitialised array: not zero, so that a value a module
 * leaves unwritten shows in the results. */
const int kUnfilledByte = 0xA5;

// During a call the new array is entered in the call's list, and callEntry decides whether it
// becomes an output or is freed. Outside a call the list is null and the caller alone owns the
// array, which is why create wraps it in an Array at once.
mxArray *newArray(mxClassID id, const std::vector<mwSize> &dims, bool zeroed = true) {
    const size_t count = countOf(dims);
    size_t bytes = count * ownhost::elementSize(id);
    /* calloc zero-fills; one byte at least so that data is never null */
    void *data = std::calloc(bytes > 0 ? bytes : 1, 1);
    if (data == nullptr) throw std::bad_alloc();
    if (!zeroed) std::memset(data, kUnfilledByte, bytes);
    auto *a = new mxArray_tag{id, dims, count, data};
    // Missing trailing dimensions count as 1: {5} becomes 5 x 1, so count stays right and dims[0]
    // and dims[1] can be read.
    if (a->dims.size() < 2) a->dims.resize(2, 1);
    if (createdInCall != nullptr) createdInCall->push_back(a);
    return a;
}

// Null must be accepted: callEntry sets the entry of an array it hands out to null and then
// destroys the whole list.
void destroy(mxArray *a) {
    if (a == nullptr) return;
    std::free(a->data);
    delete a;
}

}  // namespace

namespace ownhost {

void ArrayDeleter::operator()(mxArray *a) const { destroy(a); }

// The sizes must agree with the types mxGetScalar reads. The exception for other classes also
// stops newArray before it allocates anything.
size_t elementSize(mxClassID id) {
    switch (id) {
        case mxDOUBLE_CLASS: return 8;
        case mxSINGLE_CLASS: return 4;
        case mxINT32_CLASS: return 4;
        case mxUINT32_CLASS: return 4;
        case mxLOGICAL_CLASS: return 1;
        default: throw std::invalid_argument("class not supported by the own host");
    }
}

size_t byteCount(const mxArray *a) { return a->count * elementSize(a->classId); }

Array create(mxClassID id, const std::vector<int> &dims) { return Array(newArray(id, dims)); }

Array copyOf(const mxArray *a) {
    Array copy = create(a->classId, a->dims);
    if (byteCount(a) > 0) std::memcpy(copy->data, a->data, byteCount(a));
    return copy;
}

Module::Module(const std::string &path) {
    handle_ = openLibrary(path);
    entry_ = reinterpret_cast<Entry>(symbolOf(handle_, "mexFunction"));
    // The destructor does not run when a constructor throws, so the library has to be closed here.
    if (entry_ == nullptr) {
        closeLibrary(handle_);
        handle_ = nullptr;
        throw std::runtime_error("module exports no mexFunction: " + path);
    }
}

Module::~Module() { unload(); }

void Module::unload() {
    if (handle_ == nullptr) return;
    // The hook's code lives in the library, so it must run before the library is closed. Clearing
    // the handle afterwards makes a second unload, or the destructor after an explicit one, do
    // nothing.
    if (exitHook_ != nullptr) exitHook_();
    exitHook_ = nullptr;
    closeLibrary(handle_);
    handle_ = nullptr;
}

CallResult Module::call(int nlhs, const std::vector<const mxArray *> &inputs) {
    if (handle_ == nullptr) throw std::logic_error("module is not loaded");
    return callEntry(entry_, &exitHook_, nlhs, inputs);
}

// Installs the call's array list and hook target, runs the entry, then sorts what it left in the
// output slots. Both targets are single globals that are cleared afterwards, so calls must not
// nest or overlap between threads.
CallResult callEntry(Entry entry, void (**exitHook)(void), int nlhs,
                     const std::vector<const mxArray *> &inputs) {
    CallResult result;
    // With nlhs 0 there is still one slot, because a module may store a first output nobody asked
    // for. With nlhs 3 the slots are 0 to 2, and any guards are 3 to 10.
    const size_t slots = nlhs > 1 ? static_cast<size_t>(nlhs) : 1;

#if defined(__SANITIZE_ADDRESS__) || ZELGAN_HAS_FEATURE(address_sanitizer)
    /* exactly the slots the caller has, so that AddressSanitizer reports a store past them */
    const size_t guards = 0;
#else
    /* guard slots after the caller's ones show a store past them */
    const size_t guards = 8;
#endif
    // Its address is never that of a created array, so a guard slot holding anything else was
    // written by the module.
    static mxArray_tag guardMark{};
    mxArray **plhs = new mxArray *[slots + guards];
    for (size_t k = 0; k < slots; ++k) plhs[k] = nullptr;
    for (size_t k = slots; k < slots + guards; ++k) plhs[k] = &guardMark;

    // A copy, so a module that changes its argument pointers leaves the caller's vector as it was.
    std::vector<const mxArray *> prhs(inputs);
    std::vector<mxArray *> created;
    createdInCall = &created;
    exitHookOfCall = exitHook;
    try {
        entry(nlhs, plhs, static_cast<int>(prhs.size()), prhs.empty() ? nullptr : prhs.data());
    } catch (const ModuleError &e) {
        result.raised = true;
        result.id = e.id;
        result.message = e.message;
    } catch (const std::exception &e) {
        // Host checks such as a negative dimension land here, as does a failed allocation.
        // ModuleError does not derive from std::exception, so the two handlers never compete.
        result.hostFault = e.what();
    }
    // Cleared before the results are sorted, so that arrays created later are not entered in a
    // list that dies with this function.
    createdInCall = nullptr;
    exitHookOfCall = nullptr;

    for (size_t k = slots; k < slots + guards; ++k)
        if (plhs[k] != &guardMark) result.wrotePastOutputs = true;

    /* outputs belong to the caller; everything else created in the call is freed */
    result.outputs.resize(slots);
    for (size_t k = 0; k < slots; ++k) {
        if (plhs[k] == nullptr) continue;
        // After a raised error no output is handed over; the stored arrays are freed with the rest
        // of the list below. After a host fault the slots filled so far are still returned.
        if (result.raised) {
            result.storedBeforeError = true;
            continue;
        }
        // Only arrays of this call may become outputs, so an input stored as an output is refused.
        // A handed-over entry is set to null: if slots 0 and 1 hold the same array, slot 0 takes
        // it, and the search for slot 1 fails and reports output 2.
        auto own = std::find(created.begin(), created.end(), plhs[k]);
        if (own == created.end()) {
            result.hostFault = "output " + std::to_string(k + 1) +
                               " is not an array created in this call, or is stored twice";
            continue;
        }
        result.outputs[k].reset(*own);
        *own = nullptr;
    }
    for (mxArray *a : created) destroy(a);
    delete[] plhs;
    return result;
}

}  // namespace ownhost

extern "C" {

double *mxGetPr(const mxArray *a) { return static_cast<double *>(a->data); }
void *mxGetData(const mxArray *a) { return a->data; }
size_t mxGetM(const mxArray *a) { return static_cast<size_t>(a->dims[0]); }

// Folds all dimensions after the first into columns: a 2 x 3 x 4 array has 2 rows and 12 columns.
size_t mxGetN(const mxArray *a) {
    size_t n = 1;
    for (size_t k = 1; k < a->dims.size(); ++k) n *= static_cast<size_t>(a->dims[k]);
    return n;
}

size_t mxGetNumberOfElements(const mxArray *a) { return a->count; }
mwSize mxGetNumberOfDimensions(const mxArray *a) { return static_cast<mwSize>(a->dims.size()); }
const mwSize *mxGetDimensions(const mxArray *a) { return a->dims.data(); }
mxClassID mxGetClassID(const mxArray *a) { return a->classId; }
bool mxIsComplex(const mxArray *) { return false; }
bool mxIsSparse(const mxArray *) { return false; }
bool mxIsFinite(double value) { return std::isfinite(value); }

// Reads the first element in its stored type and widens it to double; an empty array gives 0.
double mxGetScalar(const mxArray *a) {
    if (a->count == 0) return 0.0;
    switch (a->classId) {
        case mxDOUBLE_CLASS: return *static_cast<const double *>(a->data);
        case mxSINGLE_CLASS: return *static_cast<const float *>(a->data);
        case mxINT32_CLASS: return *static_cast<const int *>(a->data);
        case mxUINT32_CLASS: return *static_cast<const unsigned *>(a->data);
        case mxLOGICAL_CLASS: return *static_cast<const unsigned char *>(a->data);
        default: return 0.0;
    }
}

mxArray *mxCreateDoubleMatrix_700(mwSize m, mwSize n, mxComplexity) {
    return newArray(mxDOUBLE_CLASS, {m, n});
}

mxArray *mxCreateNumericMatrix_700(mwSize m, mwSize n, mxClassID id, mxComplexity) {
    return newArray(id, {m, n});
}

mxArray *mxCreateNumericArray_700(mwSize ndim, const mwSize *dims, mxClassID id, mxComplexity) {
    return newArray(id, std::vector<mwSize>(dims, dims + ndim));
}

mxArray *mxCreateUninitNumericMatrix(size_t m, size_t n, mxClassID id, mxComplexity) {
    // Tested before the casts below, since mwSize is a 32-bit int and a larger size would not
    // survive the conversion.
    if (m > INT32_MAX || n > INT32_MAX) throw std::invalid_argument("array dimension too large");
    return newArray(id, {static_cast<mwSize>(m), static_cast<mwSize>(n)}, false);
}

// Only the shape changes, the values keep their column-major order: 3 x 4 can become 2 x 6 or,
// from the single dimension 12, 12 x 1. A different product throws, which callEntry reports as a
// host fault.
int mxSetDimensions(mxArray *a, const mwSize *dims, mwSize ndim) {
    std::vector<mwSize> shape(dims, dims + ndim);
    if (shape.size() < 2) shape.resize(2, 1);
    if (countOf(shape) != a->count) throw std::invalid_argument("new dimensions change the count");
    a->dims = shape;
    return 0;
}

mxArray *mxCreateLogicalScalar(bool value) {
    mxArray *a = newArray(mxLOGICAL_CLASS, {1, 1});
    *static_cast<unsigned char *>(a->data) = value ? 1 : 0;
    return a;
}

// The text is formatted and the id copied before the throw, because both may point into module
// variables that unwinding destroys. Text beyond 2047 characters is cut.
void mexErrMsgIdAndTxt(const char *id, const char *format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw ModuleError{id, text};
}

int mexAtExit(void (*hook)(void)) {
    /* one hook per module; a later registration replaces the earlier one */
    if (exitHookOfCall != nullptr) *exitHookOfCall = hook;
    return 0;
}

}  // extern "C"
