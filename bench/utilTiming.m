% labelBlobs beside one pass over the same matrix (swapValues with one pair)
% in Octave, on a 2048 x 2048 image of ~10^5 blocks of 6 x 7 elements.
side = 2048;
rand('seed', 1);
blockValues = rand(ceil(side / 6), ceil(side / 7));
image = kron(blockValues, ones(6, 7));
image = image(1:side, 1:side);
labelBlobs(image); swapValues(image, 0, 1);   % load both modules
runs = 5;
tic; for r = 1:runs, labels = labelBlobs(image); end; labelTime = toc / runs;
tic; for r = 1:runs, swapped = swapValues(image, 0, 1); end; passTime = toc / runs;
fprintf('labelBlobs %d x %d, %d regions: %.1f ms; one pass (swapValues, 1 pair): %.1f ms; ratio %.2f\n', ...
        side, side, max(labels(:)), 1e3 * labelTime, 1e3 * passTime, labelTime / passTime);
