// Addresses of the school's own extra pages on its website.

/** Addresses the site's built-in pages already use. */
export const RESERVED_PAGE_SLUGS: readonly string[] = [
  'about',
  'academics',
  'admissions',
  'facilities',
  'gallery',
  'news',
  'events',
  'policies',
  'contact',
  'results',
  'check-result',
  'portal',
  'achievements',
  'api',
  'pages',
  'preview',
];

const MAX_SLUG = 60;

/** The address a page gets: the typed one, else its title, in lower-case letters, digits and "-". */
export function toPageSlug(slug: string, title: string): string {
  const source = slug.trim() ? slug : title;
  return source
    .toLowerCase()
    .normalize('NFKD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, MAX_SLUG);
}

export interface PageLike {
  title: string;
  slug: string;
}

/** The first problem of the pages, taken in order, or null when they can be saved. */
export function pageProblem(pages: readonly PageLike[]): string | null {
  const seen = new Set<string>();
  for (const [i, page] of pages.entries()) {
    if (!page.title.trim()) return `Page ${i + 1} needs a title.`;
    const address = toPageSlug(page.slug, page.title);
    if (!address) return `“${page.title}” needs an address with letters or numbers.`;
    if (RESERVED_PAGE_SLUGS.includes(address))
      return `“/${address}” is a built-in page. Choose another address.`;
    if (seen.has(address)) return `Two pages use the address “/${address}”.`;
    seen.add(address);
  }
  return null;
}
