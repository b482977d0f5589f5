function [motion, events] = readPointersUntil(expected)
% [motion, events] = readPointersUntil(expected): zelganPointers' motion
% summed over reads, and their events, until the sums are expected's rows
% [id, dx, dy], or 10 s have passed (the caller compares).
  motion = zeros(size(expected, 1), 3);
  motion(:, 1) = expected(:, 1);
  events = zeros(0, 4);
  deadline = zelganClock() + 10;
  while ~isequal(motion, expected) && zelganClock() < deadline
    [got, more] = zelganPointers(2);
    assert(isequal(got(:, 1), expected(:, 1)), 'motion rows for %s', mat2str(got(:, 1)));
    motion(:, 2:3) = motion(:, 2:3) + got(:, 2:3);
    events = [events; more];
    pause(0.01);
  end
end
