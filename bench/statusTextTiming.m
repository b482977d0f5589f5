% Times a 40-character status line laid out by zelganStatusText (the whole
% string at once from zelganTextTable's table) against zelganStrokeText (one
% zelganGlyphStrokes call per character), and against an Octave function
% that does nothing, the floor of any call.  Best of several runs each, in
% one run.
1;
addpath(fullfile(fileparts(mfilename('fullpath')), 'timing'));

function overlay = nothing(table, text, glyphScale, textOrigin, textColor)
  overlay = table;
end

font = zelganStrokeFont();
table = zelganTextTable(font);
text = sprintf('FRAME %5d X %6.2f Y %6.2f REWARDS %2d', 12345, -0.123, 4.567, 3);
overlay = zelganStatusText(table, text, 0.05, [-1.3 0.9], [1 1 0.2]);
[v, i, c] = zelganStrokeText(font, text, 0.05, [-1.3 0.9], [1 1 0.2]);
if ~isequal(overlay.vertices, v) || ~isequal(overlay.indices, i) || ~isequal(overlay.colors, c)
  error('timing:results', 'the two layouts differ');
end
whole = bestTime(@() zelganStatusText(table, text, 0.05, [-1.3 0.9], [1 1 0.2]));
perCharacter = bestTime(@() zelganStrokeText(font, text, 0.05, [-1.3 0.9], [1 1 0.2]));
empty = bestTime(@() nothing(table, text, 0.05, [-1.3 0.9], [1 1 0.2]));
fprintf('\na %d-character status line (%d strokes):\n', numel(text), size(v, 2) / 2);
fprintf('  zelganStatusText   %8.1f us\n', 1e6 * whole);
fprintf('  zelganStrokeText   %8.1f us (%.1fx)\n', 1e6 * perCharacter, perCharacter / whole);
fprintf('  an empty function  %8.1f us\n', 1e6 * empty);
