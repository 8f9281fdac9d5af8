// Tier 1: the HTML of a Word file (or of numbered text, tier 3) read by its structure:
// headings start sections, list items and paragraphs become questions, lettered paragraphs
// become options, bold labels set answers, points and the rest.
import {
  findOptionMarkers,
  markersInSequence,
  parseRubricText,
  splitInlineOptions,
  splitOptionsAtMarkers,
  wholeNumberOrNull,
} from './optionMarkers';
import {
  isWrittenSection,
  joinText,
  newImportQuestion,
  newImportSection,
  type ImportQuestion,
  type ImportSection,
} from './importModel';

export const HEADER_FIELD =
  /^(SUBJECT|CLASS|DURATION|TIME|DATE|SCHOOL|TERM|SESSION|NAME|SCORE|EXAM(?:INATION)?)\s*:/i;
export const PART_HEADING = /^(PART|SECTION)\b/i;
export const SECTION_KIND =
  /^(essay|theory|subjective|objectives?|obj|multiple[\s-]choice|short[\s-]answers?)(\s+(questions?|section|part|test))?\s*[:.]?$/i;
export const WRITTEN_PAPER = /\b(essay|theory|subjective)\b/i;
export const INSTRUCTIONS = /^INSTRUCTIONS?\s*:/i;
export const ELECTIVE = /\banswer\s+(?:any\s+(\d+)|(\d+)\s+(?:questions?\b|of\b))/i;
export const LETTER_OPTION = /^\(?([a-eA-E])(?:\)|[.)]\)?)\s*/;
export const PAGE_NOISE = /^[\d\s.,;:()\-\u2013]*$/;
export const AD_LINE = /^([A-D])[.)]\s*(.*)$/i;
const LETTER_SUB_PART = /^\(?[a-hA-H][.)]\s*/;
const ROMAN_SUB_PART = /^\(?(?:xii|xi|x|ix|viii|vii|vi|v|iv|iii|ii|i)[.)]\s+/i;

const LABELS = ['answer', 'points', 'topic', 'difficulty', 'explanation', 'rubric'] as const;
type Label = (typeof LABELS)[number];

/** The element's text with line breaks kept as new lines. */
function textWithBreaks(node: Node): string {
  if (node.nodeType === 3) return node.textContent ?? '';
  if (node.nodeName.toLowerCase() === 'br') return '\n';
  let out = '';
  node.childNodes.forEach((c) => {
    out += textWithBreaks(c);
  });
  return out;
}

const flatText = (node: Node) => textWithBreaks(node).replace(/\s+/g, ' ').trim();

/** A block's question text and options. */
function splitBlock(el: Element): { question: string; options: string[] } {
  const copy = el.cloneNode(true) as Element;
  const lists = [...copy.querySelectorAll('ol, ul')];
  const listOptions = lists.length
    ? [...lists[0].children]
        .filter((c) => c.nodeName.toLowerCase() === 'li')
        .map((li) => flatText(li))
        .slice(0, 5)
    : [];
  lists.forEach((l) => l.remove());
  const lines = textWithBreaks(copy)
    .split('\n')
    .map((l) => l.replace(/\s+/g, ' ').trim())
    .filter(Boolean);
  const lettered = lines.filter((l) => AD_LINE.test(l));
  const others = lines.filter((l) => !AD_LINE.test(l));
  if (listOptions.length) return { question: others.join(' '), options: listOptions };
  if (lettered.length >= 2) {
    const options = ['', '', '', ''];
    for (const line of lettered) {
      const m = AD_LINE.exec(line)!;
      options[m[1].toUpperCase().charCodeAt(0) - 65] = m[2].trim();
    }
    return { question: others.join(' '), options };
  }
  const whole = lines.join(' ');
  const inline = splitInlineOptions(whole);
  return inline.options.length
    ? { question: inline.stem, options: inline.options }
    : { question: whole, options: [] };
}

export function parseStructuredHtml(html: string): ImportSection[] {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  const sections: ImportSection[] = [];
  let section: ImportSection | null = null;
  let question: ImportQuestion | null = null;
  let preamble = true;

  const startSection = (name: string, written: boolean) => {
    section = newImportSection(name, 'ANY', written);
    sections.push(section);
    question = null;
    return section;
  };
  const startQuestion = (text: string, options: string[] = []) => {
    const into = section ?? startSection('', false);
    question = newImportQuestion(into, text);
    question.options = options;
    into.questions.push(question);
    return question;
  };
  const addInstructions = (text: string) => {
    const into = section ?? startSection('', false);
    into.instructions = joinText(into.instructions, text);
  };

  const applyLabel = (label: Label, rest: string) => {
    if (!question) return;
    if (label === 'answer') question.__rawAnswer = rest;
    else if (label === 'points') question.points = wholeNumberOrNull(rest) as number;
    else if (label === 'topic') question.topic = rest;
    else if (label === 'difficulty') question.difficulty = rest.toUpperCase();
    else if (label === 'explanation') question.explanation = rest;
    else question.rubric = parseRubricText(rest);
  };

  const applyDirective = (text: string): boolean => {
    const elective = ELECTIVE.exec(text);
    if (elective) {
      const current = section as ImportSection | null;
      if (current && current.questions.length) {
        const base = current.name.replace(/\s*\(part\s*\d+\)?\s*$/i, '').trim();
        const k = 1 + sections.filter((s) => s.name.startsWith(base)).length;
        startSection(base ? `${base} (Part ${k})` : `Part ${k}`, !!current.__written);
      }
      if (section)
        (section as ImportSection).electiveAnswerCount = Number(elective[1] ?? elective[2]);
      addInstructions(text);
      return true;
    }
    if (HEADER_FIELD.test(text)) return true;
    if (PART_HEADING.test(text) || SECTION_KIND.test(text)) {
      startSection(text, WRITTEN_PAPER.test(text));
      preamble = false;
      return true;
    }
    if (INSTRUCTIONS.test(text)) {
      addInstructions(text);
      return true;
    }
    return false;
  };

  const continueQuestion = (p: Element): boolean => {
    const q = question as ImportQuestion | null;
    if (!q) return false;
    const flat = flatText(p);
    if (PAGE_NOISE.test(flat)) return true;
    if (section && isWrittenSection(section)) {
      q.question = joinText(q.question, flat);
      q.__mergedSubParts = true;
      return true;
    }
    if (!LETTER_OPTION.test(flat)) return false;
    const markers = findOptionMarkers(flat);
    if (markersInSequence(markers)) {
      const options = splitOptionsAtMarkers(flat, markers).map((o) =>
        o.replace(/[,;]+$/, '').trim(),
      );
      if (options.length >= 2) {
        if (q.options.length) return false;
        q.options = options;
        return true;
      }
      if (options.length === 1) {
        if (q.options.length && !q.__optionsByLine) return false;
        if (q.options.length >= 5) return false;
        q.options = [...q.options, options[0]];
        q.__optionsByLine = true;
        return true;
      }
    }
    const inline = splitInlineOptions(flat.replace(LETTER_OPTION, ''));
    if (inline.stem && inline.options.length) {
      startQuestion(inline.stem, inline.options);
      return true;
    }
    return false;
  };

  const labelOf = (p: Element): { label: Label; rest: string } | null => {
    const first = p.firstChild;
    if (!first || first.nodeType !== 1) return null;
    const tag = first.nodeName.toLowerCase();
    if (tag !== 'strong' && tag !== 'b') return null;
    const bold = first.textContent ?? '';
    const label = bold.trim().replace(/:$/, '').trim().toLowerCase() as Label;
    if (!LABELS.includes(label)) return null;
    const all = textWithBreaks(p).replace(/\s+/g, ' ');
    const rest = all.slice(
      all.indexOf(bold.replace(/\s+/g, ' ')) + bold.replace(/\s+/g, ' ').length,
    );
    return { label, rest: rest.replace(/^\s*:?\s*/, '').trim() };
  };

  for (const el of [...doc.body.children]) {
    const tag = el.tagName.toLowerCase();
    if (tag === 'h1' || tag === 'h2') {
      const name = flatText(el);
      startSection(name, WRITTEN_PAPER.test(name));
      preamble = false;
    } else if (tag === 'ol' || tag === 'ul') {
      preamble = false;
      for (const li of [...el.children].filter((c) => c.tagName.toLowerCase() === 'li')) {
        if (section && isWrittenSection(section))
          startQuestion(flatText(li)).__mergedSubParts = true;
        else {
          const block = splitBlock(li);
          startQuestion(block.question, block.options);
        }
      }
    } else if (tag === 'p') {
      const flat = flatText(el);
      if (!flat) continue;
      const label = labelOf(el);
      if (label) {
        applyLabel(label.label, label.rest);
        continue;
      }
      if (applyDirective(flat) || preamble || continueQuestion(el)) continue;
      const block = splitBlock(el);
      const q = question as ImportQuestion | null;
      if (q && !block.options.length && (LETTER_SUB_PART.test(flat) || ROMAN_SUB_PART.test(flat))) {
        q.question = joinText(q.question, flat);
        q.__mergedSubParts = true;
      } else startQuestion(block.question, block.options);
    }
  }
  return sections;
}
