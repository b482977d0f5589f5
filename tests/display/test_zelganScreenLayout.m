% zelganScreenLayout from Octave under an X server whose one screen has the
% size withDisplay.sh chose: that rectangle, for the primary monitor and again
% in the monitor list.
screen = sscanf(getenv('ZELGAN_SCREEN_SIZE'), '%dx%d')';
expected = int32([0 0 screen; 0 0 screen]');
assertSameBits(zelganScreenLayout(), expected, 'monitor rectangles');
assertSameBits(zelganScreenLayout(), expected, 'asked again');
