% The encoder's counts since the last call as a step along the heading,
% from its position alone or from a frame's samples of zelganBoard (the
% newest taken); no motion at the start or when no report came.
gain = 2 ^ -10;
heading = 0.3;
ahead = @(counts) zelganHeadingStep(heading, gain * counts);
cases = {
  % position, previous, step, previous after
  [],                       [],  ahead(0),   []
  12,                       [],  ahead(0),   12
  12,                       4,   ahead(8),   12
  [0.5 10; 0.501 14],       4,   ahead(10),  14
  [0.5 -3],                 4,   ahead(-7),  -3
  zeros(0, 2),              4,   ahead(0),   4
  [],                       4,   ahead(0),   4
};
for k = 1:size(cases, 1)
  [turned, step, previous] = zelganEncoderSteer(heading, cases{k, 1}, cases{k, 2}, gain);
  assertSameBits(turned, heading, sprintf('case %d: the heading', k));
  assertSameBits(step, cases{k, 3}, sprintf('case %d: the step', k));
  assert(isequal(previous, cases{k, 4}), 'case %d: previous %s', k, mat2str(previous));
end
% the sign of the gain turns the encoder round
[~, back] = zelganEncoderSteer(heading, 20, 4, -gain);
assertSameBits(back, zelganHeadingStep(heading, -gain * 16), 'a negative gain');
assertRaises(@() zelganEncoderSteer(0, [1 2 3], [], gain), 'zelganEncoderSteer:shape', 'position');
assertRaises(@() zelganEncoderSteer(0, 1, [1 2], gain), 'zelganEncoderSteer:shape', 'previous');
assertRaises(@() zelganEncoderSteer(0, 1, 0, [gain gain]), 'zelganEncoderSteer:shape', 'gain');
assertRaises(@() zelganEncoderSteer(0, [0.5 NaN], 0, gain), 'zelganEncoderSteer:value', 'position');
