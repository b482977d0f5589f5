function zelganWriteImage(image, file)
%ZELGANWRITEIMAGE Write an image as a PNG file, checked on disk: a failed write raises.
%
%   zelganWriteImage(image, file)
%
%   image  an image as imwrite takes it: H x W (grey) or H x W x 3 (colour);
%          uint8 or uint16, or double, single or logical with values 0 to 1.
%   file   char: the PNG file to write, replaced only by a whole image.
%
%   The image is written to <file>.partial and read back; only when it
%   reads back whole, at its size, is it renamed to file.  A full disk, a
%   removed one or a folder that cannot be written is an error naming the
%   file, never an empty or cut PNG under its name: a file there before
%   stays as it was.
%
%   Errors: zelganWriteImage:value (not 2 inputs, image not of the classes
%   above, complex, or not H x W or H x W x 3 with sides of 1 to 32767
%   pixels, file not one line of text), zelganWriteImage:file (the PNG
%   does not reach the disk whole: the message says why).
%
%   Example:
%     zelganWriteImage(zelganFrameImage(zelganGLWindows(5, 1)), 'frame.png');
%
%   See also imwrite, zelganFrameImage, zelganLogPlot.
  % the size is looked at before any pixel, as big as a window can be
  if nargin ~= 2 || ~any(strcmp(class(image), {'uint8', 'uint16', 'double', 'single', 'logical'})) || ...
     ~isreal(image) || isempty(image) || ndims(image) > 3 || ~any(size(image, 3) == [1 3]) || ...
     any(size(image) > 32767) || ~ischar(file) || isempty(file) || size(file, 1) ~= 1
    error('zelganWriteImage:value', ['syntax: zelganWriteImage(image, file), image H x W or H x W x 3 ' ...
          'of uint8, uint16, double, single or logical, sides up to 32767']);
  end
  partial = [file '.partial'];
  problem = '';
  try
    imwrite(image, partial, 'png');
    back = imread(partial, 'png');
    if size(back, 1) ~= size(image, 1) || size(back, 2) ~= size(image, 2)
      problem = sprintf('it reads back as %d x %d pixels', size(back, 1), size(back, 2));
    end
  catch err
    problem = err.message;
  end
  problem = commitPartial(partial, file, problem);
  if ~isempty(problem)
    error('zelganWriteImage:file', 'cannot write the image %s (is its disk full?): %s', file, problem);
  end
end
