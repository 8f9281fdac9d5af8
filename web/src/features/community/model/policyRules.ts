// Policy files and the category list, as rules the page and its tests share.

export const MAX_POLICY_PDF_BYTES = 10_485_760;

/** The refusal for a picked file, or null when it may be uploaded. */
export function pdfRefusal(file: { name: string; type: string; size: number }): string | null {
  const isPdf = file.type === 'application/pdf' || file.name.toLowerCase().endsWith('.pdf');
  if (!isPdf) return 'Please choose a PDF file.';
  if (file.size > MAX_POLICY_PDF_BYTES) return 'PDF is too large — the limit is 10MB.';
  return null;
}

export interface PolicyDraft {
  title: string;
  category: string;
  contentType: 'TEXT' | 'PDF';
  bodyHtml: string;
  pdfUrl: string;
  pdfFileName: string;
  isPublished: boolean;
  order: string;
}

const blankHtml = (html: string) =>
  html
    .replace(/<[^>]*>/g, '')
    .replace(/&nbsp;/g, ' ')
    .trim() === '';

export function canSavePolicy(d: PolicyDraft): boolean {
  if (!d.title.trim() || !d.category) return false;
  return d.contentType === 'TEXT' ? !blankHtml(d.bodyHtml) : !!d.pdfUrl;
}

export function policyInput(d: PolicyDraft) {
  const order = Number(d.order);
  return {
    title: d.title.trim(),
    category: d.category,
    contentType: d.contentType,
    bodyHtml: d.contentType === 'TEXT' ? d.bodyHtml : null,
    pdfUrl: d.contentType === 'PDF' ? d.pdfUrl : null,
    pdfFileName: d.contentType === 'PDF' ? d.pdfFileName : null,
    isPublished: d.isPublished,
    order: d.order.trim() && Number.isFinite(order) ? Math.trunc(order) : 0,
  };
}

/** The names with one moved a place up (-1) or down (+1); null when it cannot move. */
export function movedNames(names: string[], index: number, by: -1 | 1): string[] | null {
  const to = index + by;
  if (index < 0 || index >= names.length || to < 0 || to >= names.length) return null;
  const next = [...names];
  [next[index], next[to]] = [next[to], next[index]];
  return next;
}

export const categoryLabel = (c: { name: string; isVisible: boolean }) =>
  c.isVisible ? c.name : `${c.name} (hidden)`;

export const sortOrderOf = (p: Record<string, unknown>) =>
  Number(p.sortOrder ?? p.sort_order ?? p.order ?? 0) || 0;
