// A card's front and back drawn into a PDF: card-size pages for a card maker, or A4 sheets for
// printing and cutting at school. Every size is a multiple of the card's unit (its short side
// ÷ 54), so a larger card is the same card scaled up.
import { mmToPt, openPdf } from '../pdf';
import { type PdfBuilder, type PdfTextStyle } from '@tvh/common/pdf/pdfBuilder';
import { cardDimensions, type IdCardSettings } from './cardSettings';
import { cardDocumentTitle, cardInitials, cardName, nameCase, themeColour } from './cardText';
import type { CardAssets, CardSchool, PreparedCard } from './cardTypes';

export const CARD_COLOURS = {
  ink: '#0f172a',
  muted: '#64748b',
  line: '#cbd5e1',
  white: '#ffffff',
  photoBack: '#e2e8f0',
} as const;

export type CardLayout = 'card' | 'sheet';

const SHEET = { widthMm: 210, heightMm: 297, marginMm: 10, gapMm: 4 };

export interface SheetGrid {
  columns: number;
  rows: number;
  /** Where the grid starts on the page, in millimetres. */
  leftMm: number;
  topMm: number;
}

/** How many cards of this size an A4 sheet takes, and where the centred grid starts. */
export function sheetGrid(widthMm: number, heightMm: number): SheetGrid {
  const usableW = SHEET.widthMm - 2 * SHEET.marginMm;
  const usableH = SHEET.heightMm - 2 * SHEET.marginMm;
  const columns = Math.max(1, Math.floor((usableW + SHEET.gapMm) / (widthMm + SHEET.gapMm)));
  const rows = Math.max(1, Math.floor((usableH + SHEET.gapMm) / (heightMm + SHEET.gapMm)));
  const gridW = columns * widthMm + (columns - 1) * SHEET.gapMm;
  return { columns, rows, leftMm: (SHEET.widthMm - gridW) / 2, topMm: SHEET.marginMm };
}

interface Face {
  pdf: PdfBuilder;
  card: PreparedCard;
  school: CardSchool;
  assets: CardAssets;
  settings: IdCardSettings;
  theme: string;
  portrait: boolean;
  /** The card's own area (without bleed), in points. */
  x: number;
  y: number;
  w: number;
  h: number;
  bleed: number;
  u: number;
}

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');
const LINE = 1.2;

function faceBackground(f: Face) {
  const { pdf, x, y, w, h, bleed } = f;
  pdf.box(x - bleed, y - bleed, w + 2 * bleed, h + 2 * bleed, { fill: CARD_COLOURS.white });
}

interface Field {
  label: string;
  value: string;
}

function cardFields(card: PreparedCard): Field[] {
  const fields: Field[] =
    card.kind === 'staff'
      ? [
          { label: 'Role', value: text(card.roleLabel) },
          { label: 'Department', value: text(card.departmentLabel) },
        ]
      : [
          { label: 'Student ID', value: text(card.studentId) },
          { label: 'Class', value: text(card.classLabel) },
          { label: 'House', value: nameCase(card.house) },
        ];
  return fields.filter((f) => f.value);
}

function labelStyle(u: number, width?: number, align?: PdfTextStyle['align']): PdfTextStyle {
  return { size: 1.9 * u, colour: CARD_COLOURS.muted, letterSpacing: 0.2 * u, width, align };
}
function valueStyle(u: number, width?: number, align?: PdfTextStyle['align']): PdfTextStyle {
  return { size: 2.9 * u, colour: CARD_COLOURS.ink, bold: true, width, align };
}

/** A field's label over its value; answers its height including the 1.1u above it. */
function drawField(
  f: Face,
  field: Field,
  x: number,
  top: number,
  width?: number,
  align?: PdfTextStyle['align'],
) {
  const u = f.u;
  const labelTop = top + 1.1 * u;
  f.pdf.text(field.label.toUpperCase(), x, labelTop, labelStyle(u, width, align));
  const valueTop = labelTop + 1.9 * u * LINE;
  f.pdf.text(field.value, x, valueTop, valueStyle(u, width, align));
  return 1.1 * u + 1.9 * u * LINE + 2.9 * u * LINE;
}

// A little room over the measured width: the writer cuts a line that only just fits.
function fieldWidth(f: Face, field: Field) {
  return (
    f.u +
    Math.max(
      f.pdf.textWidth(field.label.toUpperCase(), labelStyle(f.u)),
      f.pdf.textWidth(field.value, valueStyle(f.u)),
    )
  );
}

function drawPhoto(f: Face, x: number, y: number, w: number, h: number) {
  const { pdf, u, card } = f;
  const radius = 1.2 * u;
  pdf.box(x, y, w, h, { fill: CARD_COLOURS.photoBack, radius });
  if (card.photo && pdf.image(card.photo, x, y, w, h, 'cover', radius)) return;
  const size = 9 * u;
  pdf.text(cardInitials(card), x, y + (h - size) / 2, {
    size,
    bold: true,
    colour: CARD_COLOURS.muted,
    width: w,
    align: 'center',
  });
}

function drawFooter(f: Face) {
  const { pdf, u, x, y, w, h, card } = f;
  const size = 2.3 * u;
  pdf.text(
    card.kind === 'staff' ? 'STAFF ID CARD' : 'STUDENT ID CARD',
    x,
    y + h - 5 * u + (5 * u - size) / 2,
    {
      size,
      bold: true,
      colour: CARD_COLOURS.white,
      letterSpacing: 0.6 * u,
      width: w,
      align: 'center',
    },
  );
}

function drawFrontLandscape(f: Face) {
  const { pdf, u, x, y, w, school, assets, card } = f;
  const motto = text(school.motto);
  let textX = x + 4 * u;
  if (assets.logo && pdf.image(assets.logo, x + 4 * u, y + 2 * u, 9 * u, 9 * u, 'contain'))
    textX += 9 * u + 2.5 * u;
  const textW = x + w - 4 * u - textX;
  const blockH = 3.7 * u * LINE + (motto ? 2.1 * u * LINE : 0);
  const nameTop = y + (13 * u - blockH) / 2;
  pdf.text(text(school.name), textX, nameTop, {
    size: 3.7 * u,
    bold: true,
    colour: CARD_COLOURS.white,
    width: textW,
  });
  if (motto)
    pdf.text(motto, textX, nameTop + 3.7 * u * LINE, {
      size: 2.1 * u,
      colour: CARD_COLOURS.white,
      width: textW,
    });

  const bodyTop = y + 13 * u + 3.5 * u;
  drawPhoto(f, x + 3.5 * u, bodyTop, 21 * u, 27 * u);
  const infoX = x + 3.5 * u + 21 * u + 4 * u;
  const infoW = x + w - 3.5 * u - infoX;
  pdf.text(cardName(card), infoX, bodyTop, {
    size: 4.3 * u,
    bold: true,
    colour: CARD_COLOURS.ink,
    width: infoW,
  });
  const fields = cardFields(card);
  let top = bodyTop + 4.3 * u * LINE;
  if (fields[0]) top += drawField(f, fields[0], infoX, top, infoW);
  let fx = infoX;
  for (const field of fields.slice(1)) {
    const width = Math.min(fieldWidth(f, field), infoX + infoW - fx);
    if (width <= 0) break;
    drawField(f, field, fx, top, width);
    fx += width + 5 * u;
  }
  drawFooter(f);
}

function drawFrontPortrait(f: Face) {
  const { pdf, u, x, y, w, school, assets, card } = f;
  const motto = text(school.motto);
  const hasLogo = !!assets.logo;
  const blockH = (hasLogo ? 9 * u + 1.2 * u : 0) + 3.5 * u * LINE + (motto ? 2 * u * LINE : 0);
  let top = y + Math.max(0, (20 * u - blockH) / 2);
  if (
    hasLogo &&
    assets.logo &&
    pdf.image(assets.logo, x + (w - 9 * u) / 2, top, 9 * u, 9 * u, 'contain')
  )
    top += 9 * u + 1.2 * u;
  const inner = { width: w - 4 * u, align: 'center' as const };
  pdf.text(text(school.name), x + 2 * u, top, {
    size: 3.5 * u,
    bold: true,
    colour: CARD_COLOURS.white,
    ...inner,
  });
  if (motto)
    pdf.text(motto, x + 2 * u, top + 3.5 * u * LINE, {
      size: 2 * u,
      colour: CARD_COLOURS.white,
      ...inner,
    });

  const photoTop = y + 20 * u + 3 * u;
  drawPhoto(f, x + (w - 24 * u) / 2, photoTop, 24 * u, 29 * u);
  const nameTop = photoTop + 29 * u + 2.5 * u;
  pdf.text(cardName(card), x + 2.5 * u, nameTop, {
    size: 4.3 * u,
    bold: true,
    colour: CARD_COLOURS.ink,
    width: w - 5 * u,
    align: 'center',
  });
  const fields = cardFields(card);
  let fieldTop = nameTop + 4.3 * u * LINE;
  if (fields[0]) fieldTop += drawField(f, fields[0], x + 2.5 * u, fieldTop, w - 5 * u, 'center');
  const rest = fields.slice(1);
  if (rest.length) {
    const widths = rest.map((field) => fieldWidth(f, field));
    const total = widths.reduce((a, b) => a + b + 5 * u, 0);
    let fx = x + Math.max(2.5 * u, (w - total) / 2) + 2.5 * u;
    rest.forEach((field, i) => {
      const width = Math.min(widths[i], x + w - 2.5 * u - fx);
      if (width > 0) drawField(f, field, fx, fieldTop, width);
      fx += widths[i] + 5 * u;
    });
  }
  drawFooter(f);
}

interface Block {
  heading: string;
  bold?: string;
  lines: string[];
}

function backBlocks(f: Face): Block[] {
  const { card, school, settings } = f;
  const blocks: Block[] = [];
  if (settings.showReturnNotice) {
    const note = text(settings.returnNote);
    const address = [school.street, school.city, school.state]
      .map(nameCase)
      .filter(Boolean)
      .join(', ');
    const lines = note
      ? note
          .split(/\r?\n/)
          .map((l) => l.trim())
          .filter(Boolean)
      : [address, text(school.phone)];
    blocks.push({
      heading: 'If found, please return to',
      bold: text(school.name),
      lines: lines.filter(Boolean),
    });
  }
  if (settings.showGuardian) {
    const name = card.kind === 'staff' ? card.emergencyName : card.guardianName;
    const phone = card.kind === 'staff' ? card.emergencyPhone : card.guardianPhone;
    if (text(name) || text(phone))
      blocks.push({
        heading: 'Emergency contact',
        bold: nameCase(name),
        lines: [text(phone)].filter(Boolean),
      });
  }
  if (settings.showMedical && card.kind !== 'staff') {
    const parts = [
      text(card.bloodType) ? `Blood group ${text(card.bloodType)}` : '',
      text(card.genotype) ? `Genotype ${text(card.genotype)}` : '',
    ].filter(Boolean);
    if (parts.length) blocks.push({ heading: 'Medical', lines: [parts.join('   ')] });
  }
  if (text(settings.validUntil))
    blocks.push({ heading: 'Valid until', bold: text(settings.validUntil), lines: [] });
  return blocks;
}

function drawBlocks(
  f: Face,
  blocks: Block[],
  x: number,
  top: number,
  width: number,
  align: PdfTextStyle['align'],
) {
  const { pdf, u } = f;
  let y = top;
  for (const block of blocks) {
    pdf.text(block.heading.toUpperCase(), x, y, {
      size: 1.8 * u,
      colour: CARD_COLOURS.muted,
      width,
      align,
    });
    y += 1.8 * u * LINE;
    if (block.bold) {
      pdf.text(block.bold, x, y, {
        size: 2.6 * u,
        bold: true,
        colour: CARD_COLOURS.ink,
        width,
        align,
      });
      y += 2.6 * u * LINE;
    }
    for (const line of block.lines) {
      pdf.text(line, x, y, { size: 2.3 * u, colour: CARD_COLOURS.ink, width, align });
      y += 2.3 * u * LINE;
    }
    y += 1.6 * u;
  }
}

function drawQr(f: Face, x: number, y: number, size: number) {
  const { pdf, u, card } = f;
  const drawn = !!card.qr && pdf.image(card.qr, x, y, size, size, 'contain');
  if (!drawn) {
    pdf.box(x, y, size, size, { stroke: CARD_COLOURS.line, lineWidth: 0.3 * u });
    pdf.text('No card code yet', x, y + (size - 2.2 * u) / 2, {
      size: 2.2 * u,
      colour: CARD_COLOURS.muted,
      width: size,
      align: 'center',
    });
  }
  pdf.text(
    card.kind === 'staff' ? 'Staff card code' : 'Scan at the gate',
    x - 2 * u,
    y + size + 0.8 * u,
    {
      size: 1.8 * u,
      colour: CARD_COLOURS.muted,
      width: size + 4 * u,
      align: 'center',
    },
  );
}

const SIGNATURE_HEIGHT = 9;

/** The signature over its rule and caption, 3u to the left of the stamp; bottom edge at `bottom`. */
function drawSignature(f: Face, left: number, bottom: number) {
  const { pdf, u, assets, settings } = f;
  if (!settings.showSignature || (!assets.signature && !assets.stamp)) return;
  const top = bottom - SIGNATURE_HEIGHT * u;
  if (assets.signature) pdf.image(assets.signature, left + u, top, 16 * u, 6 * u, 'contain');
  pdf.box(left, top + 6.5 * u, 18 * u, 0.2 * u, { fill: CARD_COLOURS.muted });
  pdf.text('Authorised signature', left, top + 7.1 * u, {
    size: 1.7 * u,
    colour: CARD_COLOURS.muted,
    width: 18 * u,
  });
  if (assets.stamp) pdf.image(assets.stamp, left + 18 * u + 3 * u, top, 9 * u, 9 * u, 'contain');
}

function drawBack(f: Face) {
  const { u, x, y, w, h, portrait } = f;
  const blocks = backBlocks(f);
  if (!portrait) {
    drawQr(f, x + 4 * u + u, y + 5.5 * u, 25 * u);
    const colX = x + 4 * u + 27 * u + 4 * u;
    const colW = x + w - 4 * u - colX;
    drawBlocks(f, blocks, colX, y + 5.5 * u, colW, 'left');
    drawSignature(f, colX, y + h - 4 * u);
  } else {
    const qr = 27 * u;
    drawQr(f, x + (w - qr) / 2, y + 6.5 * u, qr);
    drawBlocks(f, blocks, x + 4 * u, y + 6.5 * u + qr + 2.7 * u + 2.5 * u, w - 8 * u, 'center');
    drawSignature(f, x + (w - 30 * u) / 2, y + h - 4 * u);
  }
}

function drawFace(f: Face, side: 'front' | 'back') {
  const { pdf, x, y, w, h, bleed, u, theme, portrait } = f;
  faceBackground(f);
  if (side === 'front') {
    const band = portrait ? 20 * u : 13 * u;
    pdf.box(x - bleed, y - bleed, w + 2 * bleed, bleed + band, { fill: theme });
    pdf.box(x - bleed, y + h - 5 * u, w + 2 * bleed, 5 * u + bleed, { fill: theme });
    if (portrait) drawFrontPortrait(f);
    else drawFrontLandscape(f);
  } else {
    pdf.box(x - bleed, y - bleed, w + 2 * bleed, bleed + 2.5 * u, { fill: theme });
    drawBack(f);
  }
}

export interface CardDocumentRequest {
  cards: readonly PreparedCard[];
  school: CardSchool;
  assets: CardAssets;
  settings: IdCardSettings;
  layout: CardLayout;
}

/** The cards as a PDF: each face its own page ("card") or grids on A4 sheets ("sheet"). */
export async function buildCardDocument(req: CardDocumentRequest): Promise<Blob> {
  const { cards, school, assets, settings, layout } = req;
  const dims = cardDimensions(settings);
  const w = dims.widthPt;
  const h = dims.heightPt;
  const base = {
    school,
    assets,
    settings,
    theme: themeColour(school.themeColor),
    portrait: settings.orientation === 'PORTRAIT',
    w,
    h,
    u: Math.min(w, h) / 54,
  };
  const pdf = await openPdf(cardDocumentTitle(cards));
  if (layout === 'card') {
    const bleed = dims.bleedPt;
    for (const card of cards) {
      for (const side of ['front', 'back'] as const) {
        pdf.page([w + 2 * bleed, h + 2 * bleed]);
        drawFace({ ...base, pdf, card, bleed, x: bleed, y: bleed }, side);
      }
    }
  } else {
    const grid = sheetGrid(dims.widthMm, dims.heightMm);
    const perPage = grid.columns * grid.rows;
    const gap = mmToPt(SHEET.gapMm);
    const left = mmToPt(grid.leftMm);
    const top = mmToPt(grid.topMm);
    for (let start = 0; start < cards.length; start += perPage) {
      const chunk = cards.slice(start, start + perPage);
      for (const side of ['front', 'back'] as const) {
        pdf.page();
        chunk.forEach((card, i) => {
          const row = Math.floor(i / grid.columns);
          const column = i % grid.columns;
          const drawn = side === 'front' ? column : grid.columns - 1 - column;
          const x = left + drawn * (w + gap);
          const y = top + row * (h + gap);
          drawFace({ ...base, pdf, card, bleed: 0, x, y }, side);
          pdf.box(x, y, w, h, { stroke: CARD_COLOURS.line, lineWidth: 0.4, dash: [3, 2] });
        });
      }
    }
  }
  return pdf.toBlob();
}
