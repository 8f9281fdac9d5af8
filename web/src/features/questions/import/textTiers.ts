// Documents without Word structure (a PDF's text, a Word file's raw text) read in two looser
// tiers: bracketed tags (tier 2), then numbering or plain keywords (tier 3).
import { annotateImport, finishImport } from './importResult';
import {
  joinText,
  newImportQuestion,
  newImportSection,
  type ImportQuestion,
  type ImportResult,
  type ImportSection,
} from './importModel';
import { finaliseImportedSections } from './finaliseSections';
import { escapeHtml } from './placeholders';
import {
  findOptionMarkers,
  parseRubricText,
  parseSectionHeader,
  wholeNumberOrNull,
} from './optionMarkers';
import {
  AD_LINE,
  ELECTIVE,
  HEADER_FIELD,
  LETTER_OPTION,
  PAGE_NOISE,
  SECTION_KIND,
  parseStructuredHtml,
} from './structuredHtml';

export const NUMBERED_WARNING =
  'Questions were read from their numbering (1., 2., …) and lettered options.';
export const KEYWORD_WARNING =
  'Bracketed-tag markers were not found or were too unreliable — fell back to the loosest plain-keyword format.';

interface Parsed {
  sections: ImportSection[];
  malformed: number;
}

/** The shared state of the two line-by-line tiers. */
function lineReader() {
  const sections: ImportSection[] = [];
  let section: ImportSection | null = null;
  let question: ImportQuestion | null = null;
  let textOpen = false;
  let options: string[] | null = null;
  const state = {
    sections,
    malformed: 0,
    get question() {
      return question;
    },
    get textOpen() {
      return textOpen;
    },
    get optionsOpen() {
      return options !== null;
    },
    startSection(header: string) {
      const h = parseSectionHeader(header);
      section = newImportSection(h.name, h.type);
      section.electiveAnswerCount = h.electiveAnswerCount;
      sections.push(section);
      question = null;
    },
    section(): ImportSection {
      if (!section) state.startSection('');
      return section!;
    },
    startQuestion(text = '') {
      const into = state.section();
      question = newImportQuestion(into, text);
      into.questions.push(question);
      textOpen = true;
    },
    openOptions() {
      options = [];
    },
    addOption(text: string) {
      if (options) options.push(text);
      else if (question) question.options = [...question.options, text];
    },
    closeOptions() {
      if (options?.length && question) question.options = options;
      options = null;
    },
    closeText() {
      textOpen = false;
    },
    appendText(line: string) {
      if (question && textOpen) question.question = joinText(question.question, line);
    },
    /** The field markers both tiers share; false when the line is none of them. */
    field(line: string): boolean {
      const m = /^\[?(ANSWER|POINTS|TOPIC|DIFFICULTY|EXPLANATION|RUBRIC):(.*?)\]?$/i.exec(line);
      if (!m) return false;
      const name = m[1].toUpperCase();
      const value = m[2].trim();
      if (name === 'ANSWER') state.closeOptions();
      state.closeText();
      const q = question;
      if (!q) return true;
      if (name === 'ANSWER') q.__rawAnswer = value;
      else if (name === 'POINTS') q.points = wholeNumberOrNull(value) as number;
      else if (name === 'TOPIC') q.topic = value;
      else if (name === 'DIFFICULTY') q.difficulty = value.toUpperCase();
      else if (name === 'EXPLANATION') q.explanation = value;
      else q.rubric = parseRubricText(value);
      return true;
    },
  };
  return state;
}

const lines = (text: string) =>
  text
    .split(/\r?\n/)
    .map((l) => l.trim())
    .filter(Boolean);

export function parseTaggedText(text: string): Parsed {
  const r = lineReader();
  for (const line of lines(text)) {
    if (r.optionsOpen) {
      const option = AD_LINE.exec(line);
      if (option) {
        r.addOption(option[2].trim());
        continue;
      }
      r.closeOptions();
    }
    const section = /^\[SECTION:(.*)\]$/i.exec(line);
    if (section) {
      r.closeOptions();
      r.closeText();
      r.startSection(section[1]);
    } else if (/^\[Q\d*\]$/i.test(line)) {
      r.closeOptions();
      r.startQuestion();
    } else if (/^\[OPTIONS\]$/i.test(line)) {
      r.closeOptions();
      r.closeText();
      r.openOptions();
    } else if (/^\[(ANSWER|POINTS|TOPIC|DIFFICULTY|EXPLANATION|RUBRIC):.*\]$/i.test(line)) {
      r.field(line);
    } else if (/^\[[A-Za-z_]+.*\]?$/.test(line)) {
      r.malformed += 1;
    } else r.appendText(line);
  }
  r.closeOptions();
  return { sections: r.sections, malformed: r.malformed };
}

export function parseKeywordText(text: string): Parsed {
  const r = lineReader();
  for (const line of lines(text)) {
    const section = /^SECTION:(.*)$/i.exec(line);
    const type = /^TYPE:(.*)$/i.exec(line);
    const q = /^Q(\d*)[.)]\s*(.*)$/i.exec(line);
    if (section) {
      r.closeOptions();
      r.closeText();
      r.startSection(section[1]);
    } else if (type) {
      const current = r.section();
      if (!current.questions.length) current.type = type[1].trim().toUpperCase();
    } else if (q) {
      r.startQuestion(q[2].trim());
    } else if (/^(ANSWER|POINTS|TOPIC|DIFFICULTY|EXPLANATION|RUBRIC):/i.test(line)) {
      r.field(line);
    } else if (r.question && AD_LINE.test(line)) {
      r.addOption(AD_LINE.exec(line)![2].trim());
    } else if (/^[A-Z][A-Z_]{2,}:\s*/.test(line)) {
      r.malformed += 1;
    } else r.appendText(line);
  }
  return { sections: r.sections, malformed: r.malformed };
}

const LABEL_LINE =
  /^(answer|ans|correct answer|key|points|marks?|topic|difficulty|explanation|rubric)\s*[:.-]\s*(.*)$/i;
const NUMBERED_LINE = /^(?:\((\d{1,3})\)|(\d{1,3})[.)](?!\d))\s*(\S.*)$/;
const ROMAN_ITEM = /^\(?(i{1,3}|iv|vi{0,3}|ix|x)[.)]\)?\s+/i;

function labelName(word: string): string {
  const w = word.toLowerCase();
  if (['answer', 'ans', 'correct answer', 'key'].includes(w)) return 'Answer';
  if (['points', 'mark', 'marks'].includes(w)) return 'Points';
  return w.charAt(0).toUpperCase() + w.slice(1);
}

const headingLike = (line: string) =>
  (/^(section|part)\b/i.test(line) && line.length < 80) ||
  SECTION_KIND.test(line) ||
  ELECTIVE.test(line) ||
  /^instructions?\s*:/i.test(line) ||
  HEADER_FIELD.test(line);

/** Letters of the Mathematical Alphanumeric Symbols block as their plain forms. */
const plainLetters = (line: string) =>
  line.replace(/[\u{1D400}-\u{1D7FF}]/gu, (c) => c.normalize('NFKC'));

type Item = { kind: 'li' | 'p' | 'label'; text: string; name?: string };

export function numberedTextToHtml(text: string): { html: string; numbered: number } {
  const items: Item[] = [];
  let current: Item | null = null;
  let last = 0;
  let numbered = 0;
  for (const raw of text.split(/\r?\n/)) {
    const line = plainLetters(raw)
      .replace(/(\d+)\s+(\d+)\s?\u2044/g, '$1/$2')
      .replace(/\s+/g, ' ')
      .trim();
    if (!line || PAGE_NOISE.test(line)) continue;
    const label = LABEL_LINE.exec(line);
    if (label) {
      items.push({ kind: 'label', name: labelName(label[1]), text: label[2] });
      current = null;
      continue;
    }
    if (headingLike(line)) {
      items.push({ kind: 'p', text: line });
      current = null;
      continue;
    }
    const num = NUMBERED_LINE.exec(line);
    const n = num ? Number(num[1] ?? num[2]) : 0;
    if (num && (n === 1 || (n > last && n - last <= 3))) {
      current = { kind: 'li', text: num[3] };
      items.push(current);
      last = n;
      numbered += 1;
      continue;
    }
    const letter = LETTER_OPTION.exec(line);
    if (letter && current) {
      const markers = findOptionMarkers(current.text);
      const lastLetter = markers[markers.length - 1]?.letter;
      if (lastLetter && letter[1].toLowerCase().charCodeAt(0) === lastLetter.charCodeAt(0) + 1) {
        current.text = joinText(current.text, line);
        continue;
      }
    }
    if (letter || ROMAN_ITEM.test(line) || !current) {
      current = { kind: 'p', text: line };
      items.push(current);
    } else
      current.text = current.text.endsWith('-')
        ? current.text + line
        : joinText(current.text, line);
  }
  let html = '';
  let inList = false;
  for (const item of items) {
    if (item.kind === 'li' && !inList) html += '<ol>';
    if (item.kind !== 'li' && inList) html += '</ol>';
    inList = item.kind === 'li';
    const body = escapeHtml(item.text);
    if (item.kind === 'li') html += `<li>${body}</li>`;
    else if (item.kind === 'label') html += `<p><strong>${item.name}</strong>: ${body}</p>`;
    else html += `<p>${body}</p>`;
  }
  if (inList) html += '</ol>';
  return { html, numbered };
}

const questionCount = (sections: readonly ImportSection[]) =>
  sections.reduce((n, s) => n + s.questions.length, 0);

export function parseQuestionText(text: string, warnings: string[] = []): ImportResult {
  const tagged = parseTaggedText(text);
  const tagCount = questionCount(tagged.sections);
  if (tagCount >= 1 && tagged.malformed <= tagCount) {
    const result = annotateImport(finaliseImportedSections(tagged.sections), 2, warnings);
    return { ...finishImport(result), malformedMarkerCount: tagged.malformed };
  }
  const numbered = numberedTextToHtml(text);
  if (numbered.numbered >= 1) {
    const sections = finaliseImportedSections(parseStructuredHtml(numbered.html));
    if (questionCount(sections) >= 1) {
      const result = annotateImport(sections, 3, [...warnings, NUMBERED_WARNING]);
      return { ...finishImport(result), malformedMarkerCount: tagged.malformed };
    }
  }
  const keyword = parseKeywordText(text);
  const result = annotateImport(finaliseImportedSections(keyword.sections), 3, [
    ...warnings,
    KEYWORD_WARNING,
  ]);
  return { ...finishImport(result), malformedMarkerCount: keyword.malformed };
}
