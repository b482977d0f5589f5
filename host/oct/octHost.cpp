/*
 * The Octave-native host: the array and MEX operations of mex.h over
 * Octave's own values, for a module built as an Octave function (.oct).
 *
 * An input hands the module the storage Octave already holds, so the module
 * reads it without a copy and writes it in place, as through Octave's mex
 * interface.  Only values Octave stores lazily (ranges such as 1:10,
 * diagonal and permutation matrices) are made full, once, for the call.
 * Created arrays are Octave arrays from the start: returning one hands that
 * array back, and the uninitialised kind is never filled.  Everything a call
 * made that is not returned is freed when the call ends, errors included.
 */
#include "octHost.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <octave/oct.h>
#include <octave/ov-bool-mat.h>
#include <octave/ov-flt-re-mat.h>
#include <octave/ov-int32.h>
#include <octave/ov-re-mat.h>
#include <octave/ov-uint32.h>

namespace {

/* What an mxArray handle points at. */
struct HostArray {
    octave_value value;
    mxClassID classId = mxUNKNOWN_CLASS;
    void *data = nullptr; /* null for classes without numeric storage (cell, struct, ...) */
    std::vector<mwSize> dims;
    size_t count = 0;
};

HostArray *host(const mxArray *a) {
    return reinterpret_cast<HostArray *>(const_cast<mxArray *>(a));
}

mxArray *handle(HostArray *a) { return reinterpret_cast<mxArray *>(a); }

/* The arrays of the running call, inputs and created ones; freed when it ends. */
std::vector<std::unique_ptr<HostArray>> callArrays;
const char *moduleName = "";

/* Run when Octave unloads the module: at `clear <name>` or when it exits. */
struct ExitHook {
    void (*hook)(void) = nullptr;
    ~ExitHook() {
        if (hook != nullptr) hook();
    }
} exitHook;

HostArray *adopt(std::unique_ptr<HostArray> a) {
    callArrays.push_back(std::move(a));
    return callArrays.back().get();
}

/* The class numbering of the mex interface, from Octave's class name. */
mxClassID classOf(const octave_value &v) {
    static const struct {
        const char *name;
        mxClassID id;
    } classes[] = {
        {"double", mxDOUBLE_CLASS},
        {"single", mxSINGLE_CLASS},
        {"logical", mxLOGICAL_CLASS},
        {"int32", mxINT32_CLASS},
        {"uint32", mxUINT32_CLASS},
        {"char", mxCHAR_CLASS},
        {"cell", mxCELL_CLASS},
        {"struct", mxSTRUCT_CLASS},
        {"int8", mxINT8_CLASS},
        {"uint8", mxUINT8_CLASS},
        {"int16", mxINT16_CLASS},
        {"uint16", mxUINT16_CLASS},
        {"int64", mxINT64_CLASS},
        {"uint64", mxUINT64_CLASS},
        {"function_handle", mxFUNCTION_CLASS},
    };
    const std::string name = v.class_name();
    for (const auto &c : classes)
        if (name == c.name) return c.id;
    return mxUNKNOWN_CLASS;
}

bool hasNumericStorage(mxClassID id) {
    return id == mxLOGICAL_CLASS || id == mxCHAR_CLASS ||
           (id >= mxDOUBLE_CLASS && id <= mxUINT64_CLASS);
}

std::vector<mwSize> dimsOf(const dim_vector &dv) {
    std::vector<mwSize> dims(dv.ndims());
    for (int k = 0; k < dv.ndims(); ++k) dims[k] = dv(k);
    return dims;
}

template <typename A>
octave_value ownCopy(A array) {
    array.make_unique();
    return octave_value(array);
}

/* The full form of a value Octave stores lazily, with storage of its own:
 * Octave may keep the full form cached and shared with the lazy value, and
 * a module writing its inputs must not change that. */
octave_value fullCopy(const octave_value &v) {
    const bool complex = v.iscomplex();
    if (v.is_single_type())
        return complex ? ownCopy(v.float_complex_array_value()) : ownCopy(v.float_array_value());
    if (v.is_double_type())
        return complex ? ownCopy(v.complex_array_value()) : ownCopy(v.array_value());
    if (v.islogical()) return ownCopy(v.bool_array_value());
    return v.full_value();
}

HostArray *wrapInput(const octave_value &v) {
    auto a = std::make_unique<HostArray>();
    a->value = v;
    a->classId = classOf(v);
    a->dims = dimsOf(v.dims());
    a->count = static_cast<size_t>(v.numel());
    if (hasNumericStorage(a->classId)) {
        /* stored lazily: made full for this call only, freed with it */
        if (v.is_range() || v.is_diag_matrix() || v.is_perm_matrix() || v.mex_get_data() == nullptr)
            a->value = fullCopy(v);
        a->data = const_cast<void *>(a->value.mex_get_data());
    }
    return adopt(std::move(a));
}

/* The allocator an Octave array gives its storage back to. */
template <typename A>
struct AllocatorOf;
template <typename T, typename Alloc>
struct AllocatorOf<Array<T, Alloc>> {
    using type = Alloc;
};

/* A new Octave array of element type T, held as an Octave value of type
 * Value; the storage comes from the array's own allocator, so that Octave
 * adopts it without touching its values. */
template <typename T, typename Value, typename Typed>
HostArray *newArray(mxClassID id, std::vector<mwSize> dims, bool zeroed) {
    if (dims.size() < 2) dims.resize(2, 1);
    dim_vector dv = dim_vector::alloc(static_cast<int>(dims.size()));
    for (size_t k = 0; k < dims.size(); ++k) {
        if (dims[k] < 0) dims[k] = 0;
        dv(k) = dims[k];
    }
    const octave_idx_type count = dv.safe_numel();
    auto a = std::make_unique<HostArray>();
    using Alloc = typename AllocatorOf<Array<T>>::type;
    Alloc allocator;
    T *data = std::allocator_traits<Alloc>::allocate(allocator, count);
    if (zeroed) std::fill_n(data, count, T());
    /* not octave_value(Typed): that would turn a 1 x 1 array into a scalar, a copy */
    a->value = octave_value(new Value(Typed(Array<T>(data, dv, allocator))));
    a->classId = id;
    a->data = data;
    a->dims = dims;
    a->count = static_cast<size_t>(count);
    return adopt(std::move(a));
}

mxArray *create(mxClassID id, const std::vector<mwSize> &dims, mxComplexity complexity,
                bool zeroed) {
    if (complexity != mxREAL)
        error("%s: complex arrays are not supported by this host", moduleName);
    switch (id) {
        case mxDOUBLE_CLASS:
            return handle(newArray<double, octave_matrix, NDArray>(id, dims, zeroed));
        case mxSINGLE_CLASS:
            return handle(newArray<float, octave_float_matrix, FloatNDArray>(id, dims, zeroed));
        case mxINT32_CLASS:
            return handle(
                newArray<octave_int32, octave_int32_matrix, int32NDArray>(id, dims, zeroed));
        case mxUINT32_CLASS:
            return handle(
                newArray<octave_uint32, octave_uint32_matrix, uint32NDArray>(id, dims, zeroed));
        case mxLOGICAL_CLASS:
            return handle(newArray<bool, octave_bool_matrix, boolNDArray>(id, dims, zeroed));
        default: error("%s: arrays of class %d are not supported by this host", moduleName, id);
    }
}

/* An array the module stores as an output, in the shape it last set. */
octave_value outputValue(const HostArray *a) {
    octave_value v = a->value;
    if (dimsOf(v.dims()) != a->dims) {
        dim_vector dv = dim_vector::alloc(static_cast<int>(a->dims.size()));
        for (size_t k = 0; k < a->dims.size(); ++k) dv(k) = a->dims[k];
        v = v.reshape(dv);
    }
    v.maybe_mutate();
    return v;
}

}  // namespace

namespace zelganoct {

octave_value_list call(Entry entry, const char *name, const octave_value_list &args, int nargout) {
    moduleName = name;
    /* a count Octave does not know is taken as none asked for: the module may store one */
    if (nargout < 0) nargout = 0;
    struct Cleanup {
        ~Cleanup() { callArrays.clear(); }
    } cleanup;

    std::vector<const mxArray *> prhs(args.length());
    for (octave_idx_type k = 0; k < args.length(); ++k) prhs[k] = handle(wrapInput(args(k)));
    const int slots = nargout > 1 ? nargout : 1;
    std::vector<mxArray *> plhs(slots, nullptr);

    entry(nargout, plhs.data(), static_cast<int>(prhs.size()), prhs.data());

    /* as through the mex interface: a value stored with no output asked for is `ans` */
    const int returned = nargout == 0 && plhs[0] != nullptr ? 1 : nargout;
    octave_value_list out(returned);
    for (int k = 0; k < returned; ++k)
        if (plhs[k] != nullptr) out(k) = outputValue(host(plhs[k]));
    return out;
}

}  // namespace zelganoct

double *mxGetPr(const mxArray *a) { return static_cast<double *>(host(a)->data); }

void *mxGetData(const mxArray *a) { return host(a)->data; }

size_t mxGetM(const mxArray *a) { return static_cast<size_t>(host(a)->dims[0]); }

size_t mxGetN(const mxArray *a) {
    const std::vector<mwSize> &dims = host(a)->dims;
    size_t n = 1;
    for (size_t k = 1; k < dims.size(); ++k) n *= static_cast<size_t>(dims[k]);
    return n;
}

size_t mxGetNumberOfElements(const mxArray *a) { return host(a)->count; }

mwSize mxGetNumberOfDimensions(const mxArray *a) { return host(a)->dims.size(); }

const mwSize *mxGetDimensions(const mxArray *a) { return host(a)->dims.data(); }

double mxGetScalar(const mxArray *a) {
    const HostArray *h = host(a);
    if (h->count == 0 || h->data == nullptr) return 0.0;
    if (h->value.issparse()) {
        /* the first stored value, as the mex interface reads a sparse array */
        if (h->classId == mxLOGICAL_CLASS) return *static_cast<const bool *>(h->data);
        return *static_cast<const double *>(h->data);
    }
    return h->value.scalar_value(true);
}

mxClassID mxGetClassID(const mxArray *a) { return host(a)->classId; }

bool mxIsComplex(const mxArray *a) { return host(a)->value.iscomplex(); }

bool mxIsSparse(const mxArray *a) { return host(a)->value.issparse(); }

bool mxIsFinite(double value) { return std::isfinite(value); }

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c) {
    return create(mxDOUBLE_CLASS, {m, n}, c, true);
}

mxArray *mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID id, mxComplexity c) {
    return create(id, {m, n}, c, true);
}

mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID id, mxComplexity c) {
    return create(id, std::vector<mwSize>(dims, dims + ndim), c, true);
}

mxArray *mxCreateUninitNumericMatrix(size_t m, size_t n, mxClassID id, mxComplexity c) {
    return create(id, {static_cast<mwSize>(m), static_cast<mwSize>(n)}, c, false);
}

int mxSetDimensions(mxArray *a, const mwSize *dims, mwSize ndim) {
    std::vector<mwSize> shape(dims, dims + ndim);
    if (shape.size() < 2) shape.resize(2, 1);
    size_t count = 1;
    for (mwSize d : shape) count *= d > 0 ? static_cast<size_t>(d) : 0;
    /* the storage stays as it is: only a reshape to the same count */
    if (count != host(a)->count) return 1;
    host(a)->dims = shape;
    return 0;
}

mxArray *mxCreateLogicalScalar(bool value) {
    mxArray *a = create(mxLOGICAL_CLASS, {1, 1}, mxREAL, false);
    *static_cast<bool *>(host(a)->data) = value;
    return a;
}

void mexErrMsgIdAndTxt(const char *id, const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text(length > 0 ? length : 0, '\0');
    std::vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    va_end(args);
    /* an Octave error, which unwinds through the module and frees the call's arrays */
    error_with_id(id, "%s: %s", moduleName, text.c_str());
}

int mexAtExit(void (*hook)(void)) {
    /* one hook per module; a later registration replaces the earlier one */
    exitHook.hook = hook;
    return 0;
}
