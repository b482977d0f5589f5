/* Declares the part of libdispatch that runs a plain function synchronously on the main queue. */
typedef struct dispatch_queue_s *dispatch_queue_t;
typedef void (*dispatch_function_t)(void *);
extern "C" dispatch_queue_t dispatch_get_main_queue(void);
extern "C" void dispatch_sync_f(dispatch_queue_t queue, void *context, dispatch_function_t work);
