// The result-checker cards of a new batch: printed as a page of cards, or saved as a file for a
// card printer.
import { formulaSafe } from '@/ui/csv/csvCell';
import { escapeHtml } from '@/ui/printing';

export interface NewPin {
  serial: string;
  pin: string;
}

/** A space after every group of four digits that another digit follows. */
export function groupPin(pin: string): string {
  return pin.replace(/(\d{4})(?=\d)/g, '$1 ');
}

/** The checker's address as printed on a card: no scheme, then "/results". */
export function cardAddress(siteUrl: string | null | undefined): string | null {
  return siteUrl ? `${siteUrl.replace(/^https?:\/\//, '')}/results` : null;
}

const CARD_STYLE =
  'body{margin:12mm;font-family:Arial,sans-serif}' +
  '.grid{display:grid;grid-template-columns:repeat(3,1fr);gap:4mm}' +
  '.card{border:1px dashed #555;border-radius:3mm;padding:3mm;font-size:10pt;' +
  'break-inside:avoid;page-break-inside:avoid}' +
  '.code{font-family:monospace;font-size:11pt;font-weight:bold}' +
  '.site{font-size:8pt;color:#444}';

export function pinCardsHtml(
  school: string,
  siteUrl: string | null,
  pins: readonly NewPin[],
): string {
  const address = cardAddress(siteUrl);
  const cards = pins
    .map(
      (p) =>
        '<div class="card">' +
        `<div><b>${escapeHtml(school)}</b></div>` +
        '<div>Result checker card</div>' +
        `<div>Serial: <span class="code">${escapeHtml(p.serial)}</span></div>` +
        `<div>PIN: <span class="code">${escapeHtml(groupPin(p.pin))}</span></div>` +
        (address ? `<div class="site">${escapeHtml(address)}</div>` : '') +
        '</div>',
    )
    .join('');
  return (
    '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Result cards</title>' +
    `<style>${CARD_STYLE}</style></head><body><div class="grid">${cards}</div></body></html>`
  );
}

/** Card printers want every cell quoted; the formula guard still applies to each one. */
function quoted(value: string): string {
  return `"${formulaSafe(value).replace(/"/g, '""')}"`;
}

export function pinCsv(school: string, siteUrl: string | null, pins: readonly NewPin[]): string {
  const website = siteUrl ? `${siteUrl}/results` : '';
  const rows = [
    ['School', 'Website', 'Serial', 'PIN'],
    ...pins.map((p) => [school, website, p.serial, p.pin]),
  ];
  return rows.map((row) => row.map(quoted).join(',')).join('\n');
}

export const PIN_CSV_TYPE = 'text/csv';

/** The chosen day's last second, in this computer's time, as an ISO timestamp. */
export function endOfDayIso(day: string): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), 23, 59, 59).toISOString();
}
