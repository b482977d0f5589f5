function [heading, step, previous] = zelganEncoderSteer(heading, position, previous, gain)
%ZELGANENCODERSTEER Walk with a wheel or treadmill read by the I/O board's encoder.
%
%   [heading, step, previous] = zelganEncoderSteer(heading, position, previous, gain)
%
%   heading   the viewer's heading in radians (see zelganEyeSpace).
%   position  the encoder's position in counts (zelganBoard's samples,
%             column 2): one value, or the samples of this frame's
%             zelganBoard(1) call (N x 2, [hostTime, position]), whose last
%             row is taken; [] or no samples when no report arrived (no
%             motion).
%   previous  the position of the previous call; [] at the start (no
%             motion).
%   gain      distance walked per count, in the world's unit (the wheel's
%             circumference over the counts of one turn, 4 a cycle of the
%             encoder).  Flip its sign to match how the encoder is mounted.
%
%   heading   as given: an encoder reads one axis, ahead and back.
%   step      double 1 x 2: gain times the counts since previous, ahead
%             along the heading (zelganHeadingStep).
%   previous  the position, to pass to the next call (kept when none came).
%
%   The same call form as zelganBallSteer, so that a frame loop steers by
%   either.  The board counts every step, so no step is lost between
%   frames however they are timed.
%
%   Errors: zelganEncoderSteer:arguments (fewer than 4 inputs),
%   zelganEncoderSteer:class (an input that is not real numbers),
%   zelganEncoderSteer:shape (heading not one value, position neither one
%   value, empty nor N x 2 samples, previous neither empty nor one value,
%   gain not one value), zelganEncoderSteer:value (a value that is not
%   finite).
%
%   Example (a 20 cm wheel, 1024 counts a turn, in metres):
%     previous = [];
%     ... every frame:
%     samples = zelganBoard(1);
%     [heading, step, previous] = zelganEncoderSteer(heading, samples, previous, 0.2 * pi / 1024);
%
%   See also zelganBoard, zelganBallSteer, zelganHeadingStep.
  who = 'zelganEncoderSteer';
  if nargin < 4
    error([who ':arguments'], 'syntax: [heading, step, previous] = zelganEncoderSteer(heading, position, previous, gain)');
  end
  heading = checkNumbers(who, 'heading', heading, 1);
  if (isnumeric(position) || islogical(position)) && ndims(position) == 2 && size(position, 2) == 2
    position = position(max(end, 1):end, 2);  % the newest of the samples, or none
  end
  position = checkNumbers(who, 'position', position, [0 1]);
  previous = checkNumbers(who, 'previous', previous, [0 1]);
  gain = checkNumbers(who, 'gain', gain, 1);
  counts = 0;
  if isempty(position)
    position = previous;
  elseif ~isempty(previous)
    counts = position - previous;
  end
  previous = position;
  step = zelganHeadingStep(heading, gain * counts);
end
