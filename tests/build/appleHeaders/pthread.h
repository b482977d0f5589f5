/*
 * Adds Apple's main-thread test to the system's own pthread.h, which include_next reaches.
 */
#include_next <pthread.h>
extern "C" int pthread_main_np(void);
