function image = zelganFrameImage(framePixels)
%ZELGANFRAMEIMAGE A frame read back by zelganGLWindows as an image, top row first.
%
%   image = zelganFrameImage(framePixels)
%
%   framePixels  single, 3 x W x H, from zelganGLWindows(5, window): colour
%                component, pixel column from the left, pixel row from the
%                bottom, values 0 to 1.
%   image        single, H x W x 3, row 1 at the top: the layout imwrite,
%                image and imshow take.
%
%   Example:
%     imwrite(zelganFrameImage(zelganGLWindows(5, 1)), 'frame.png');
%
%   See also zelganGLWindows, zelganStartXvfb.
  image = permute(framePixels(:, :, end:-1:1), [3 2 1]);
end
