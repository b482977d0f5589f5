% zelganClock from Octave: a double scalar that never goes back, and no input.
previous = zelganClock();
if ~isa(previous, 'double') || ~isequal(size(previous), [1 1]) || ~isreal(previous)
  error('test:clock', 'zelganClock gave %s %s', class(previous), mat2str(size(previous)));
end
for k = 1:1000
  now = zelganClock();
  if now < previous
    error('test:clock', 'reading %d went back by %g s', k, previous - now);
  end
  previous = now;
end
pause(0.05);
if zelganClock() - previous < 0.05
  error('test:clock', 'a pause of 0.05 s took %g s on the clock', zelganClock() - previous);
end
assertRaises(@() zelganClock(1), 'zelganClock:arguments', 't = zelganClock()');
