/* Declares just enough of CoreGraphics to look up the main menu's window level. */
typedef int CGWindowLevel;
typedef int CGWindowLevelKey;
enum { kCGMainMenuWindowLevelKey = 8 };
extern "C" CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);
