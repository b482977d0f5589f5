% Two pointing devices read apart while a renderer window has the focus and
% holds the pointer (cursor captured, as for a ball): XTEST's pointer moved
% by xdotool, Xvfb's mouse by nudgePointer (ZELGAN_NUDGE_POINTER names it;
% where it is not set, that device is only listed).
[ids, names] = zelganPointers(0);
names = arrayfun(@(k) deblank(char(names(k, :))), (1:numel(ids))', 'UniformOutput', false);
assert(numel(unique(ids)) == numel(ids), 'ids repeat: %s', mat2str(ids));
xtest = ids(strcmp(names, 'Virtual core XTEST pointer'));
mouse = ids(strcmp(names, 'Xvfb mouse'));
assert(isscalar(xtest) && isscalar(mouse), 'XTEST''s pointer or Xvfb''s mouse is not listed: %s', ...
       strjoin(names', ', '));

zelganGLWindows(0, zelganWindowLayout(zelganScreenLayout(), 'size', [100 80], 'cursor', 1), 1);
closer = onCleanup(@() zelganGLWindows(2));
[~, focus] = system('xdotool getwindowfocus getwindowname');
assert(strcmp(strtrim(focus), 'Zelgan'), 'the focus is on "%s", not the renderer''s window', strtrim(focus));

nudge = getenv('ZELGAN_NUDGE_POINTER');
opened = xtest;
if ~isempty(nudge)
  opened = [xtest mouse];
end
zelganPointers(1, opened);
pointersCloser = onCleanup(@() zelganPointers(3));
assertRaises(@() zelganPointers(1, 'Xvfb mouse'), 'zelganPointers:open', 'close them first');

before = zelganClock();
for k = 1:3
  system('xdotool mousemove_relative -- 7 -3');
  if ~isempty(nudge)
    assert(system(sprintf('"%s" "Xvfb mouse" 11 -2', nudge)) == 0, 'nudgePointer failed');
  end
end
expected = [xtest 21 -9];
if ~isempty(nudge)
  expected = [expected; mouse 33 -6];
end
[motion, events] = readPointersUntil(expected);
after = zelganClock();
assert(isequal(motion, expected), 'read %s, moved %s', mat2str(motion), mat2str(expected));
% each report apart, by its device, on zelganClock's clock, oldest first
assert(isequal(sortrows(events(:, 2:4)), sortrows(repmat(expected(:, 1:3) ./ [1 3 3], 3, 1))), ...
       'events %s', mat2str(events));
assert(all(diff(events(:, 1)) >= 0) && events(1, 1) >= before && events(end, 1) <= after, ...
       'event times %s outside %g ... %g', mat2str(events(:, 1)), before, after);
[motion, events, discarded] = zelganPointers(2);
assert(isequal(motion(:, 2:3), zeros(numel(opened), 2)) && isempty(events) && discarded == 0, ...
       'a second read gives %s, %d events, %g discarded', mat2str(motion), size(events, 1), discarded);

zelganPointers(3);
assertRaises(@() zelganPointers(2), 'zelganPointers:closed', 'no devices are open');
assertRaises(@() zelganPointers(1, 'no such pointer'), 'zelganPointers:device', 'named ''no such pointer''');
assertRaises(@() zelganPointers(1, max(ids) + 1000), 'zelganPointers:device', 'has the id');
% opened by its name, after a close
zelganPointers(1, 'Virtual core XTEST pointer');
system('xdotool mousemove_relative -- 5 4');
assert(isequal(readPointersUntil([xtest 5 4]), [xtest 5 4]), 'reopened by name, the motion is lost');
