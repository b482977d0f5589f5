#include <objc/runtime.h>
/* as with OBJC_OLD_DISPATCH_PROTOTYPES=0: callers cast it to the method's type */
extern "C" void objc_msgSend(void);
