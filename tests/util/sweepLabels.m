function L = sweepLabels(V)
% sweepLabels(V): region labels as first written, slow but plainly right:
% seed the first unlabelled element, sweep row by row spreading the label to
% equal unlabelled neighbours until a sweep changes nothing, repeat.
  [M, N] = size(V);
  L = zeros(M, N);
  label = 0;
  seeded = true;
  while seeded
    label = label + 1;
    first = find(L == 0, 1);
    seeded = ~isempty(first);
    L(first) = label;
    changed = M > 0;
    while changed
      changed = false;
      for i = 1:M
        for j = 1:N
          if L(i, j) ~= label, continue; end
          for d = [-1 0; 1 0; 0 -1; 0 1]'
            a = i + d(1); b = j + d(2);
            if a >= 1 && a <= M && b >= 1 && b <= N && V(a, b) == V(i, j) && L(a, b) == 0
              L(a, b) = label;
              changed = true;
            end
          end
        end
      end
    end
  end
end
