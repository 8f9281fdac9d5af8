// Turns word-processor clipboard HTML into the editor's own kind of HTML: real nested lists in
// place of Word's indented "list paragraphs", no conditional comments or Office namespaces, and
// only meaningful inline styles. Pictures that point at the writer's own disk cannot travel and
// are dropped, and counted so the user can be told.
import { filterOfficeStyle } from './officeStyleFilter';

export interface CleanedPaste {
  html: string;
  droppedImages: number;
}

const WORD_MARKS = /urn:schemas-microsoft-com|class="?mso|mso-|docs-internal-guid/i;

/** Whether clipboard HTML came from a word processor and needs cleaning. */
export function looksLikeOfficeHtml(html: string): boolean {
  return WORD_MARKS.test(html);
}

function textPass(html: string): string {
  return html
    .replace(/<!--\s*\[if[\s\S]*?\[endif\]\s*-->/gi, '')
    .replace(/<!\[if !supportLists\]>/gi, '<!--[if !supportLists]-->')
    .replace(/<!\[if[^\]]*\]>/gi, '')
    .replace(/<!\[endif\]>/gi, '<!--[endif]-->');
}

function unwrap(el: Element): void {
  el.replaceWith(...Array.from(el.childNodes));
}

interface ListPlace {
  id: string;
  level: number;
}

const LIST_STYLE = /mso-list:\s*(l\d+)\s+level(\d+)/i;

function listPlace(el: Element): ListPlace | null {
  if (el.tagName !== 'P') return null;
  const m = LIST_STYLE.exec(el.getAttribute('style') ?? '');
  if (m) return { id: m[1].toLowerCase(), level: Number(m[2]) };
  if ((el.getAttribute('class') ?? '').includes('MsoList')) return { id: 'l0', level: 1 };
  return null;
}

const isSkippable = (node: Node) =>
  node.nodeType === Node.COMMENT_NODE ||
  (node.nodeType === Node.TEXT_NODE && (node.textContent ?? '').trim() === '');

/** A list paragraph and the list paragraphs that directly follow it. */
function collectRun(first: Element): Element[] {
  const run = [first];
  let node = first.nextSibling;
  while (node) {
    if (isSkippable(node)) {
      node = node.nextSibling;
      continue;
    }
    if (node.nodeType !== Node.ELEMENT_NODE || !listPlace(node as Element)) break;
    run.push(node as Element);
    node = node.nextSibling;
  }
  return run;
}

function commentsIn(root: Node): Comment[] {
  const doc = root.ownerDocument ?? (root as Document);
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_COMMENT);
  const found: Comment[] = [];
  while (walker.nextNode()) found.push(walker.currentNode as Comment);
  return found;
}

/** Takes the typed marker ("1.", "a)", "·") out of a list paragraph and returns it. */
function takeMarker(p: Element): string {
  const ignored = Array.from(p.querySelectorAll('span')).find((s) =>
    /mso-list:\s*ignore/i.test(s.getAttribute('style') ?? ''),
  );
  let text = '';
  if (ignored) {
    text = ignored.textContent ?? '';
    ignored.remove();
  } else {
    const start = commentsIn(p).find((c) => c.data.includes('supportLists'));
    if (start) {
      const doomed: Node[] = [start];
      let node = start.nextSibling;
      while (
        node &&
        !(node.nodeType === Node.COMMENT_NODE && (node as Comment).data.includes('endif'))
      ) {
        doomed.push(node);
        node = node.nextSibling;
      }
      if (node) doomed.push(node);
      text = doomed
        .filter((n) => n.nodeType !== Node.COMMENT_NODE)
        .map((n) => n.textContent ?? '')
        .join('');
      for (const n of doomed) n.parentNode?.removeChild(n);
    }
  }
  return text.replace(/\u00a0/g, ' ').trim();
}

const BULLETS_ONLY = /^[\s·•§o▪■□◦●○\-–—*➢➤✓✔Ø]*$/;
const ORDERED_MARKER = /^\(?(\d+|[a-z]{1,2}|[ivxlcdm]+)[.)]/i;

export function isOrderedMarker(marker: string): boolean {
  return !BULLETS_ONLY.test(marker) && ORDERED_MARKER.test(marker);
}

interface OpenList {
  level: number;
  element: HTMLElement;
  ordered: boolean;
}

function rebuildRun(doc: Document, run: Element[]): void {
  const holder = doc.createElement('div');
  run[0].before(holder);
  const stack: OpenList[] = [];
  for (const para of run) {
    const { level } = listPlace(para)!;
    const ordered = isOrderedMarker(takeMarker(para));
    while (stack.length && stack[stack.length - 1].level > level) stack.pop();
    const top = stack[stack.length - 1];
    if (top && top.level === level && top.ordered !== ordered) stack.pop();
    const current = stack[stack.length - 1];
    if (!current || current.level < level) {
      const list = doc.createElement(ordered ? 'ol' : 'ul');
      if (current) {
        let item = current.element.lastElementChild;
        if (!item) {
          item = doc.createElement('li');
          current.element.append(item);
        }
        item.append(list);
      } else holder.append(list);
      stack.push({ level, element: list, ordered });
    }
    const item = doc.createElement('li');
    const p = doc.createElement('p');
    p.append(...Array.from(para.childNodes));
    const style = filterOfficeStyle(para.getAttribute('style') ?? '', 'p');
    if (style) p.setAttribute('style', style);
    item.append(p);
    stack[stack.length - 1].element.append(item);
    para.remove();
  }
  unwrap(holder);
}

function rebuildLists(doc: Document): void {
  const handled = new Set<Element>();
  for (const p of Array.from(doc.body.querySelectorAll('p'))) {
    if (handled.has(p) || !p.isConnected || !listPlace(p)) continue;
    const run = collectRun(p);
    for (const el of run) handled.add(el);
    rebuildRun(doc, run);
  }
}

const UNREACHABLE_SOURCE = /^(file:|cid:|blob:|[a-z]:\\)/i;

const STRIPPED_ATTRIBUTES = [
  'class',
  'lang',
  'width',
  'height',
  'border',
  'cellspacing',
  'cellpadding',
  'valign',
  'nowrap',
  'align',
  'id',
  'dir',
  'face',
  'size',
];

function tidyAttributes(el: Element): void {
  const tag = el.tagName.toLowerCase();
  let style = el.hasAttribute('style')
    ? filterOfficeStyle(el.getAttribute('style') ?? '', tag)
    : '';
  const align = (el.getAttribute('align') ?? '').toLowerCase();
  if (['center', 'right', 'justify'].includes(align) && !/text-align/i.test(style)) {
    style = style ? `${style}; text-align: ${align}` : `text-align: ${align}`;
  }
  if (style) el.setAttribute('style', style);
  else el.removeAttribute('style');
  for (const name of STRIPPED_ATTRIBUTES) el.removeAttribute(name);
}

/** Cleans word-processor HTML; see `looksLikeOfficeHtml` for when to call it. */
export function cleanOfficeHtml(html: string): CleanedPaste {
  const doc = new DOMParser().parseFromString(textPass(html), 'text/html');
  const body = doc.body;
  let droppedImages = 0;

  for (const el of Array.from(doc.querySelectorAll('style, meta, link, title, xml, script')))
    el.remove();
  for (const b of Array.from(body.querySelectorAll('b[id^="docs-internal-guid"]'))) unwrap(b);

  rebuildLists(doc);

  for (const c of commentsIn(body)) c.remove();

  for (const img of Array.from(body.querySelectorAll('img'))) {
    const src = (img.getAttribute('src') ?? '').trim();
    if (src === '' || UNREACHABLE_SOURCE.test(src)) {
      img.remove();
      droppedImages++;
    }
  }

  for (const el of Array.from(body.querySelectorAll('*'))) {
    const tag = el.tagName.toLowerCase();
    if (!tag.includes(':') || !body.contains(el)) continue;
    if (tag.startsWith('v:') || tag.startsWith('w:')) {
      if (tag === 'v:shape') droppedImages++;
      el.remove();
    } else if (tag === 'o:p') {
      const text = el.textContent ?? '';
      if (text.trim() !== '') el.replaceWith(doc.createTextNode(text));
      else el.remove();
    } else unwrap(el);
  }

  for (const el of Array.from(body.querySelectorAll('*'))) tidyAttributes(el);

  for (const el of Array.from(body.querySelectorAll('span, font'))) {
    if (el.attributes.length === 0) unwrap(el);
  }

  return { html: body.innerHTML, droppedImages };
}

/** The notice for pictures and equations the cleaner had to drop; null when none were. */
export function droppedPicturesNotice(count: number): string | null {
  const advice =
    "couldn't be pasted. Add pictures with the image button and retype equations with the maths button.";
  if (count <= 0) return null;
  if (count === 1) return `A picture or equation from Word ${advice}`;
  return `${count} pictures or equations from Word ${advice}`;
}
