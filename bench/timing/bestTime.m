function t = bestTime(f)
% t = bestTime(f): the best of several runs of f, in seconds; at least three
% runs and 0.3 s of them in all (at most 200 runs).
  t = inf; spent = 0; runs = 0;
  while runs < 3 || (spent < 0.3 && runs < 200)
    start = tic; f(); elapsed = toc(start);
    t = min(t, elapsed); spent = spent + elapsed; runs = runs + 1;
  end
end
