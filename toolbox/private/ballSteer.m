function [ball, heading, step, rows] = ballSteer(ball, start, heading, step)
% [ball, heading, step, rows] = ballSteer(ball, start, heading, step): the
% heading (turned from start) and step the ball's motion since the last
% frame gives (zelganBallSteer on each device's summed counts), and an event
% row per device that moved: [0 15 id dx dy time], time its first report's
% on zelganClock's clock.  Without a ball, heading and step pass through
% and rows is empty.
  rows = zeros(0, 6);
  if isempty(ball)
    return;
  end
  [motion, reports] = zelganPointers(2);
  ball.at = ball.at + motion(:, 2:3);
  [heading, step, ball.previous] = zelganBallSteer(start, ball.at, ball.previous, ball.gains);
  for k = find(any(motion(:, 2:3) ~= 0, 2))'
    first = find(reports(:, 2) == motion(k, 1), 1);
    rows(end + 1, :) = [0 15 motion(k, :) reports(first, 1)]; %#ok<AGROW>
  end
end
