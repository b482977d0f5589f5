% A ball read as a mouse: with the cursor disabled (row 9) the cursor's
% position runs past the window's edge, and the steps follow its motion.
zelganGLWindows(0, zelganWindowLayout(zelganScreenLayout(), 'size', [100 80], 'cursor', 1), 1);
closer = onCleanup(@() zelganGLWindows(2));
nothing = {zeros(3, 0), int32(zeros(3, 0)), zeros(3, 0), zeros(2, 0), int32([]), zeros(0, 0), 1, 1, 0, 0};
[~, ~, ~, ~, ~, ~, start] = zelganGLWindows(1, nothing{:});
gains = [0.01 0.002];
[heading, ~, previous] = zelganBallSteer(0, start, [], gains);
walked = [0 0];
for k = 1:6
  system('xdotool mousemove_relative -- 30 20');
  [~, ~, ~, ~, ~, ~, cursor] = zelganGLWindows(1, nothing{:});
  [heading, step, previous] = zelganBallSteer(heading, cursor, previous, gains);
  walked = walked + step;
end
moved = cursor - start;
assert(moved(1) > 100, 'the cursor stopped at the window''s edge: moved %s', mat2str(moved));
assert(abs(heading + gains(2) * moved(1)) < 1e-12, 'heading %g for %g counts across', heading, moved(1));
assert(norm(walked) > 0.9 * gains(1) * moved(2) && norm(walked) <= gains(1) * moved(2) + 1e-12, ...
       'walked %s for %g counts up', mat2str(walked), moved(2));
