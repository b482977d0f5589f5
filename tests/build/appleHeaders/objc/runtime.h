/* Declares selectors as opaque pointers, obtained by registering a name. */
typedef struct objc_selector *SEL;
extern "C" SEL sel_registerName(const char *name);
