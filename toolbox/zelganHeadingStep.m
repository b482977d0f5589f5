function step = zelganHeadingStep(heading, speed, sideways)
%ZELGANHEADINGSTEP The step of a subject walking along its heading.
%
%   step = zelganHeadingStep(heading, speed)
%   step = zelganHeadingStep(heading, speed, sideways)
%
%   heading   the viewer's heading in radians, as zelganEyeSpace takes it: 0
%             looks along world +y, a growing heading turns counter-clockwise.
%   speed     distance ahead this frame (negative walks backwards).
%   sideways  distance to the viewer's right this frame (default 0).
%
%   step      double 1 x 2: the world x and y displacement to ask of
%             zelganMoveGuard: speed * [-sin(heading), cos(heading)] +
%             sideways * [cos(heading), sin(heading)].
%
%   Errors: zelganHeadingStep:arguments (fewer than 2 inputs),
%   zelganHeadingStep:class (an input that is not real numbers),
%   zelganHeadingStep:shape (an input that is not one value),
%   zelganHeadingStep:value (a value that is not finite).
%
%   Example:
%     step = zelganHeadingStep(pi / 2, 0.05);   % [-0.05 0]: facing -x
%
%   See also zelganKeyboardSteer, zelganBallSteer, zelganMoveGuard.
  who = 'zelganHeadingStep';
  if nargin < 2
    error([who ':arguments'], 'syntax: step = zelganHeadingStep(heading, speed, sideways)');
  end
  heading = checkNumbers(who, 'heading', heading, 1);
  speed = checkNumbers(who, 'speed', speed, 1);
  ahead = [-sin(heading), cos(heading)];
  step = speed * ahead;
  if nargin > 2
    sideways = checkNumbers(who, 'sideways', sideways, 1);
    step = step + sideways * [ahead(2), -ahead(1)];
  end
end
