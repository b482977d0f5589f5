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
%   Errors: zelganFrameImage:arguments (no input), zelganFrameImage:class
%   (framePixels not real numbers), zelganFrameImage:shape (framePixels not
%   3 x W x H).
%
%   Example:
%     imwrite(zelganFrameImage(zelganGLWindows(5, 1)), 'frame.png');
%
%   See also zelganGLWindows, zelganStartXvfb.
  if nargin < 1
    error('zelganFrameImage:arguments', 'syntax: image = zelganFrameImage(framePixels)');
  end
  if ~isnumeric(framePixels) || ~isreal(framePixels)
    error('zelganFrameImage:class', 'framePixels must be real numbers, not %s', class(framePixels));
  end
  if size(framePixels, 1) ~= 3 || ndims(framePixels) > 3
    error('zelganFrameImage:shape', 'framePixels must be 3 x W x H, as zelganGLWindows(5, window) gives it, not %s', ...
          mat2str(size(framePixels)));
  end
  image = permute(framePixels(:, :, end:-1:1), [3 2 1]);
end
