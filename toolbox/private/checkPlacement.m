function [glyphScale, textOrigin, textColor] = checkPlacement(who, text, glyphScale, textOrigin, textColor)
% [glyphScale, textOrigin, textColor] = checkPlacement(who, text, glyphScale,
% textOrigin, textColor): the numbers that place a string, as double, once
% text is a char row (else who:class, who:shape) and the numbers are one
% scale, two origin values and three colour values from 0 to 1, all finite
% (else who:class, who:shape, who:value, through checkNumbers).
  if ~ischar(text)
    error([who ':class'], 'text must be a char row, not %s', class(text));
  end
  if ~isempty(text) && size(text, 1) ~= 1
    error([who ':shape'], 'text must be a char row, not %s: start a line with char(10)', mat2str(size(text)));
  end
  glyphScale = checkNumbers(who, 'glyphScale', glyphScale, 1);
  textOrigin = checkNumbers(who, 'textOrigin', textOrigin, 2);
  textColor = checkNumbers(who, 'textColor', textColor, 3);
  if any(textColor < 0 | textColor > 1)
    error([who ':value'], 'textColor must be red, green and blue from 0 to 1');
  end
end
