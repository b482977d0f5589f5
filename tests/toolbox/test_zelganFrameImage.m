% The caller-side display helpers: a private Xvfb of a chosen size, and a
% frame read back, written as a PNG file and read again.
outer = getenv('DISPLAY');
stopX = zelganStartXvfb(640, 480);
if strcmp(getenv('DISPLAY'), outer)
  error('test:display', 'DISPLAY still %s', outer);
end
assertSameBits(zelganScreenLayout(), int32([0 0 640 480; 0 0 640 480]'), 'private screen');

% A red triangle in the upper-left corner of a 64 x 48 window.
zelganGLWindows(0, [0; 0; 64; 48; 0], 1);
a = 64 / 48;
corner = [-a 1 1; -a + 0.5 1 1; -a 0.5 1]';
zelganGLWindows(1, corner, int32([0; 1; 2]), [1 0 0; 1 0 0; 1 0 0]', zeros(2, 0), int32([]), ...
                zeros(0, 0), 1, 1, 9, 3);
image = zelganFrameImage(zelganGLWindows(5, 1));
zelganGLWindows(2);
stopX();
if ~strcmp(getenv('DISPLAY'), outer)
  error('test:display', 'DISPLAY not restored: %s', getenv('DISPLAY'));
end

assertSameBits(size(image), [48 64 3], 'image size');
assertSameBits(squeeze(image(2, 2, :))', single([1 0 0]), 'upper left, row 1 at the top');
assertSameBits(squeeze(image(47, 2, :))', single([0 0 0]), 'lower left');
file = [tempname() '.png'];
imwrite(image, file);
back = imread(file);
delete(file);
% 8 or 16 bits per component, as the host's imwrite chooses
assertSameBits(single(back) / single(intmax(class(back))), image, 'PNG read back');
