// Options written inline ("(a) Lagos (b) Abuja") or one per line, section headers of the
// tagged format, rubric lines, and answers given as option letters.
import {
  RUBRIC_LEVELS,
  defaultRubric,
  type Rubric,
} from '@tvh/common/questionSets/questionSetTypes';

export interface OptionMarker {
  /** Lower-case letter. */
  letter: string;
  start: number;
  end: number;
}

const MARKER =
  /(?:(?<=^|\s|[0-9.,;:)\]-])\(([a-hA-H])\)|(?<=^|\s)\(?([a-hA-H])[.)](?=[A-Z0-9]|\s|$))/g;

export function findOptionMarkers(text: string): OptionMarker[] {
  return [...text.matchAll(MARKER)].map((m) => ({
    letter: (m[1] ?? m[2]).toLowerCase(),
    start: m.index ?? 0,
    end: (m.index ?? 0) + m[0].length,
  }));
}

const nextLetter = (letter: string, by: number) => String.fromCharCode(letter.charCodeAt(0) + by);

/** Two options run together where a letter was skipped: "Lagos b) Abuja". */
function splitAtSkipped(option: string, skipped: string): string[] {
  const re = new RegExp(`[^\\s(]\\(?[${skipped}${skipped.toUpperCase()}][.)]\\)?\\s*(?=\\S)`, 'g');
  let last: RegExpExecArray | null = null;
  for (let m = re.exec(option); m; m = re.exec(option)) last = m;
  if (!last) return [option];
  const cut = last.index + 1;
  return [option.slice(0, cut).trim(), option.slice(last.index + last[0].length).trim()];
}

export function splitOptionsAtMarkers(text: string, markers: readonly OptionMarker[]): string[] {
  const options: string[] = [];
  markers.forEach((m, i) => {
    const next = markers[i + 1];
    const option = text.slice(m.end, next ? next.start : text.length).trim();
    const gap = next ? next.letter.charCodeAt(0) - m.letter.charCodeAt(0) : 0;
    if (gap === 2 || (!next && markers.length < 4))
      options.push(...splitAtSkipped(option, nextLetter(m.letter, 1)));
    else options.push(option);
  });
  return options.slice(0, 5);
}

export function splitInlineOptions(text: string): { stem: string; options: string[] } {
  const markers = findOptionMarkers(text);
  if (markers.length < 2) return { stem: text.trim(), options: [] };
  return {
    stem: text.slice(0, markers[0].start).trim(),
    options: splitOptionsAtMarkers(text, markers).map((o) => o.replace(/[.,;\s]+$/, '')),
  };
}

/** Markers that open the text and run a, b, c… (a letter may be skipped once at a time). */
export function markersInSequence(markers: readonly OptionMarker[]): boolean {
  if (!markers.length || markers[0].start !== 0) return false;
  return markers.every((m, i) => {
    if (i === 0) return true;
    const gap = m.letter.charCodeAt(0) - markers[i - 1].letter.charCodeAt(0);
    return gap === 1 || gap === 2;
  });
}

export function parseSectionHeader(text: string): {
  name: string;
  type: string;
  electiveAnswerCount: number;
} {
  const parts = text.split('|').map((p) => p.trim());
  let type = 'ANY';
  let electiveAnswerCount = 0;
  for (const part of parts.slice(1)) {
    const t = /^type:\s*(\w+)/i.exec(part);
    if (t) type = t[1].toUpperCase();
    const e = /^elective:\s*(\d+)/i.exec(part);
    if (e) electiveAnswerCount = Number(e[1]);
  }
  return { name: parts[0] ?? '', type, electiveAnswerCount };
}

export function parseRubricText(text: string): Rubric {
  const rubric = defaultRubric();
  for (const part of text.split(';').map((p) => p.trim())) {
    if (!part) continue;
    const m = /^(\w+)\((\d+)\)\s*=\s*(.*)$/i.exec(part);
    const level = m?.[1].toLowerCase() as (typeof RUBRIC_LEVELS)[number] | undefined;
    if (m && level && RUBRIC_LEVELS.includes(level))
      rubric[level] = { criteria: m[3].trim(), points: Number(m[2]) };
  }
  return rubric;
}

/** "b" with options → the second option's text; anything else as written. */
export function answerFromLetter(raw: string, options: readonly string[]): string {
  const answer = raw.trim();
  if (!/^[A-Ea-e]$/.test(answer) || !options.length) return answer;
  return options[answer.toLowerCase().charCodeAt(0) - 97] ?? answer;
}

/** A whole number from a label's text, or null. */
export function wholeNumberOrNull(text: string): number | null {
  const n = parseInt(text.trim(), 10);
  return Number.isFinite(n) ? n : null;
}
