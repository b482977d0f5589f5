% Two pointing devices read apart while a renderer window has the focus and
% holds the pointer (cursor captured, as for a ball): XTEST's pointer moved
% by xdotool, Xvfb's mouse by fakePointers (ZELGAN_FAKE_POINTERS names it;
% where it is not set, Xvfb's mouse is only listed), which also takes it
% off the cursor first, and adds and removes a device while it is read.
[ids, names] = zelganPointers(0);
names = arrayfun(@(k) deblank(char(names(k, :))), (1:numel(ids))', 'UniformOutput', false);
assert(numel(unique(ids)) == numel(ids), 'ids repeat: %s', mat2str(ids));
xtest = ids(strcmp(names, 'Virtual core XTEST pointer'));
master = ids(strcmp(names, 'Virtual core pointer'));
mouse = ids(strcmp(names, 'Xvfb mouse'));
assert(isscalar(xtest) && isscalar(mouse) && isscalar(master), 'a core device is not listed: %s', ...
       strjoin(names', ', '));

zelganGLWindows(0, zelganWindowLayout(zelganScreenLayout(), 'size', [100 80], 'cursor', 1), 1);
closer = onCleanup(@() zelganGLWindows(2));
[~, focus] = system('xdotool getwindowfocus getwindowname');
assert(strcmp(strtrim(focus), 'Zelgan'), 'the focus is on "%s", not the renderer''s window', strtrim(focus));

tool = getenv('ZELGAN_FAKE_POINTERS');
fake = @(args) assert(system(sprintf('"%s" %s', tool, args)) == 0, 'fakePointers %s failed', args);
opened = [xtest master];
if ~isempty(tool)
  % a floating device moves no cursor, and is read all the same
  fake('float "Xvfb mouse"');
  opened = [xtest master mouse];
end
zelganPointers(1, opened);
pointersCloser = onCleanup(@() zelganPointers(3));
assertRaises(@() zelganPointers(1, 'Xvfb mouse'), 'zelganPointers:open', 'close them first');

before = zelganClock();
for k = 1:3
  system('xdotool mousemove_relative -- 7 -3');
  if ~isempty(tool)
    fake('nudge "Xvfb mouse" 11 -2');
  end
end
expected = [xtest 21 -9; master 21 -9];
if ~isempty(tool)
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
zelganPointers(3);

if isempty(tool)
  return;
end
% a device removed while it is read: what it sent before is returned, then
% the next read raises and the devices are closed
fake('add zelganTest');
zelganPointers(1, 'zelganTest XTEST pointer');
[ids, names] = zelganPointers(0);
added = ids(arrayfun(@(k) strcmp(deblank(char(names(k, :))), 'zelganTest XTEST pointer'), 1:numel(ids)));
fake('nudge "zelganTest XTEST pointer" 4 1');
assert(isequal(readPointersUntil([added 4 1]), [added 4 1]), 'the added device''s motion is lost');
fake('nudge "zelganTest XTEST pointer" 2 2');
fake('remove zelganTest');
sent = [0 0];
deadline = zelganClock() + 10;
lost = [];
while isempty(lost) && zelganClock() < deadline
  try
    motion = zelganPointers(2);
    sent = sent + motion(1, 2:3);
  catch lost
  end
  pause(0.01);
end
assert(~isempty(lost), 'no read within 10 s reported the removal');
assert(strcmp(lost.identifier, 'zelganPointers:lost') && ~isempty(strfind(lost.message, 'removed')), ...
       'the removal raised %s: %s', lost.identifier, lost.message);
assert(isequal(sent, [2 2]), 'before the removal, %s was read of [2 2]', mat2str(sent));
assertRaises(@() zelganPointers(2), 'zelganPointers:closed', 'no devices are open');
