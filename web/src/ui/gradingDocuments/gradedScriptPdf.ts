// The marked script of one student: every section and question with the mark given, the
// options picked, the model answer, the feedback and the explanation. Set in the script font
// the application carries.
import { resolveImageDataUri } from '../images';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { openPdf, loadScriptFonts, SCRIPT_FONT_FAMILY, type PdfFonts } from '../pdf';
import { A4_PT, type PdfBuilder, type PdfTextStyle } from '@tvh/common/pdf/pdfBuilder';
import { drawRichText } from './richTextPdfLayout';
import { richTextToPdf, type PdfRichPiece } from './richTextToPdf';

type Loose = Record<string, unknown>;

export interface ScriptQuestion extends Loose {
  id?: unknown;
  question?: unknown;
  questionType?: unknown;
  instruction?: unknown;
  options?: unknown;
  answer?: unknown;
  explanation?: unknown;
  points?: unknown;
}

export interface ScriptSection extends Loose {
  name?: unknown;
  instructions?: unknown;
  questions?: ScriptQuestion[];
}

export interface ScriptGrade extends Loose {
  percentage?: unknown;
  student?: Loose | null;
  submittedAnswers?: Loose[];
  aiAnswers?: Loose[];
}

export interface GradedScriptInput {
  grade: ScriptGrade;
  sections: ScriptSection[];
  totalPoints: number;
  schoolLogo?: string | null;
  schoolName: string;
  reportTitle: string;
  subject: string;
  className: string;
}

const SIDE = 25;
const TOP = 73;
const BOTTOM = 50;
const RULE = '#ccc';
const INK = '#111';
const GREY = '#666';
const GREEN = '#16a34a';
const RED = '#dc2626';

const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const style = (size: number, extra: Partial<PdfTextStyle> = {}): PdfTextStyle => ({
  font: SCRIPT_FONT_FAMILY,
  size,
  colour: INK,
  ...extra,
});

/** "<year> <assessment> Performance Report", the year only when known. */
export function scriptReportTitle(sessionYear: unknown, assessment: string): string {
  const year = text(sessionYear);
  return `${year ? `${year} ` : ''}${assessment} Performance Report`;
}

const underscored = (s: string) => s.trim().split(/\s+/).join('_');

export function gradedScriptFileName(
  sessionYear: unknown,
  subject: string,
  assessment: string,
  student: Loose | null | undefined,
): string {
  const year = text(sessionYear);
  return `${year ? `${year}_` : ''}${underscored(titleCase(subject))}_${underscored(assessment)}_Performance_${underscored(displayName(student ?? null))}.pdf`;
}

/** The mark out of the total: the percentage's share of the points, to the nearest point. */
export const scriptScore = (percentage: number, totalPoints: number) =>
  Math.round((percentage / 100) * totalPoints);

/** Full marks green, at least half orange, less red. */
export function markColour(score: number, points: number): string {
  if (score === points) return GREEN;
  return score >= points / 2 ? 'orange' : RED;
}

function optionText(option: unknown): string {
  if (option && typeof option === 'object') return text((option as Loose).option);
  return text(option);
}

const same = (a: unknown, b: unknown) =>
  text(a).trim().toLowerCase() !== '' &&
  text(a).trim().toLowerCase() === text(b).trim().toLowerCase();

/** Stored rich text with its pictures as data addresses; one that cannot be read is left out. */
async function richPieces(html: unknown): Promise<PdfRichPiece[] | null> {
  const pieces = richTextToPdf(text(html));
  if (!pieces) return null;
  const out: PdfRichPiece[] = [];
  for (const p of pieces) {
    if (p.kind !== 'image') out.push(p);
    else {
      const src = await resolveImageDataUri(p.src).catch(() => null);
      if (src) out.push({ ...p, src });
    }
  }
  return out;
}

function boxed(
  pdf: PdfBuilder,
  label: string | null,
  body: string,
  colours: { fill: string; bar: string; ink: string },
) {
  const width = pdf.contentWidth - 16;
  const s = style(8, { colour: colours.ink });
  const lines = [...(label ? [label] : []), ...pdf.wrapText(body, width, s)];
  const height = lines.length * 11 + 10;
  pdf.row(height + 6, (top) => {
    pdf.box(pdf.margin, top, pdf.contentWidth, height, { fill: colours.fill });
    pdf.box(pdf.margin, top, 4, height, { fill: colours.bar });
    lines.forEach((line, i) =>
      pdf.text(line, pdf.margin + 10, top + 5 + i * 11, {
        ...s,
        bold: label !== null && i === 0,
      }),
    );
  });
}

const FEEDBACK = { fill: '#f9f9f9', bar: '#4b5563', ink: GREY };

interface PreparedQuestion {
  question: ScriptQuestion;
  text: PdfRichPiece[] | null;
  score: number;
  feedback: string;
  picked: string;
}

async function prepare(input: GradedScriptInput) {
  const submitted = input.grade.submittedAnswers ?? [];
  const ai = input.grade.aiAnswers ?? [];
  return Promise.all(
    input.sections.map(async (section) => ({
      section,
      instructions: await richPieces(section.instructions),
      questions: await Promise.all(
        (section.questions ?? []).map(async (q): Promise<PreparedQuestion> => {
          const id = text(q.id);
          const mine = submitted.find((a) => text(a.id) === id);
          const aiAnswer = ai.find((a) => text(a.questionId) === id);
          return {
            question: q,
            text: await richPieces(q.question),
            score: num(aiAnswer?.aiTotalScore) ?? num(mine?.score) ?? 0,
            feedback: text(aiAnswer?.aiFeedback),
            picked: text(mine?.answer),
          };
        }),
      ),
    })),
  );
}

function drawQuestion(pdf: PdfBuilder, n: number, q: PreparedQuestion) {
  const points = num(q.question.points) ?? 0;
  const left = pdf.margin;
  pdf.row(20, (top) => {
    pdf.text(`Question ${n}`, left, top + 4, style(11, { bold: true }));
    pdf.text(`${q.score}/${points} Points`, left, top + 4, {
      ...style(11, { bold: true, colour: markColour(q.score, points) }),
      width: pdf.contentWidth,
      align: 'right',
    });
  });
  const instruction = text(q.question.instruction);
  if (instruction)
    for (const line of pdf.wrapText(instruction, pdf.contentWidth, style(9, { colour: GREY })))
      pdf.row(12, (top) => pdf.text(line, left, top, style(9, { colour: GREY })));
  drawRichText(pdf, q.text, left, pdf.contentWidth, { font: SCRIPT_FONT_FAMILY, colour: INK });
  const kind = text(q.question.questionType).toUpperCase();
  if (kind === 'MCQ' || kind === 'TRUE_FALSE') {
    const options = Array.isArray(q.question.options) ? q.question.options : [];
    for (const option of options) {
      const label = optionText(option);
      const correct = same(label, q.question.answer);
      const wrongPick = !correct && same(label, q.picked);
      pdf.row(16, (top) => {
        const fill = correct ? GREEN : wrongPick ? RED : undefined;
        pdf.box(left + 2, top + 2, 10, 10, { fill, stroke: RULE, lineWidth: 2, radius: 5 });
        pdf.text(label, left + 18, top + 2, style(10, { width: pdf.contentWidth - 18 }));
      });
    }
    if (q.feedback) boxed(pdf, null, q.feedback, FEEDBACK);
  } else {
    const answer = text(q.question.answer);
    if (answer)
      boxed(pdf, 'Correct answer', answer, { fill: '#dcfce7', bar: GREEN, ink: '#15803d' });
    boxed(pdf, null, q.picked || '—', { fill: '#ffffff', bar: '#aaa84a', ink: INK });
    if (q.feedback) boxed(pdf, null, q.feedback, FEEDBACK);
  }
  const explanation = text(q.question.explanation);
  if (explanation)
    boxed(pdf, 'Explanation', explanation, { fill: '#eef2ff', bar: '#6366f1', ink: '#4338ca' });
  pdf.row(8, (top) => pdf.line(left, top + 4, left + pdf.contentWidth, top + 4, RULE, 0.5));
}

function drawHeader(pdf: PdfBuilder, input: GradedScriptInput, today: string) {
  // The header sits in the page's top margin, 20 from the edges.
  pdf.row(TOP - SIDE, () => {
    const right = pdf.pageWidth - 20;
    let x = 20;
    if (input.schoolLogo && pdf.image(input.schoolLogo, 20, 20, 40, 40, 'contain', 4)) x = 66;
    pdf.text(input.schoolName, x, 32, style(14, { bold: true, width: 260 }));
    pdf.text(input.reportTitle, right - 250, 24, {
      ...style(13, { bold: true }),
      width: 250,
      align: 'right',
    });
    pdf.text(today, right - 250, 42, {
      ...style(10, { colour: GREY }),
      width: 250,
      align: 'right',
    });
    pdf.line(20, 64, right, 64, RULE, 1);
  });
}

export async function gradedScriptPdf(
  input: GradedScriptInput,
  deps: { fonts?: () => Promise<PdfFonts>; now?: () => Date } = {},
): Promise<Blob> {
  const fonts = await (deps.fonts ?? loadScriptFonts)();
  const today = (deps.now?.() ?? new Date()).toLocaleDateString('en-GB', {
    day: 'numeric',
    month: 'long',
    year: 'numeric',
  });
  const prepared = await prepare(input);
  const pdf = await openPdf(input.reportTitle, {
    margin: SIDE,
    footerHeight: BOTTOM - SIDE,
    fonts,
    footer: (p, page, pages) => {
      const y = p.pageHeight - 20 - 10;
      p.line(20, y - 4, p.pageWidth - 20, y - 4, RULE, 0.5);
      p.text('Generated by TVH', 20, y, style(10));
      p.text(`Page ${page} of ${pages}`, 20, y, {
        ...style(10),
        width: p.pageWidth - 40,
        align: 'right',
      });
    },
    continuedPage: (p) => drawHeader(p, input, today),
  });
  pdf.page(A4_PT);
  drawHeader(pdf, input, today);
  const percentage = num(input.grade.percentage) ?? 0;
  const left = pdf.margin;
  pdf.row(22, (top) => {
    pdf.text('Name: ', left, top, style(14, { bold: true }));
    const at = left + pdf.textWidth('Name: ', style(14, { bold: true }));
    pdf.text(displayName(input.grade.student ?? null), at, top, style(14, { bold: true }));
  });
  pdf.row(20, (top) =>
    pdf.text(
      `Score: ${scriptScore(percentage, input.totalPoints)}/${input.totalPoints} Percentage: ${percentage}%`,
      left,
      top,
      style(13),
    ),
  );
  pdf.row(16, (top) => pdf.text(`Subject: ${input.subject}`, left, top, style(10)));
  pdf.row(22, (top) => pdf.text(`Class: ${input.className}`, left, top, style(10)));
  let n = 0;
  prepared.forEach(({ section, instructions, questions }, i) => {
    pdf.row(26, (top) => {
      pdf.text(text(section.name) || `Section ${i + 1}`, left, top + 6, style(14, { bold: true }));
      pdf.line(left, top + 24, left + pdf.contentWidth, top + 24, RULE, 0.5);
    });
    if (instructions) {
      pdf.row(14, (top) => pdf.text('Instructions:', left, top + 2, style(10, { bold: true })));
      drawRichText(pdf, instructions, left, pdf.contentWidth, {
        font: SCRIPT_FONT_FAMILY,
        colour: INK,
      });
    }
    for (const q of questions) drawQuestion(pdf, (n += 1), q);
  });
  return pdf.toBlob();
}
