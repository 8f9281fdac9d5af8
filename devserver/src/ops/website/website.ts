import { randomBytes } from 'node:crypto';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { pageProblem } from '@tvh/common/website/pageSlug';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
// Untrimmed (rawText): stored values were trimmed on saving; sent ones trim where read.
import { rawText } from '../platform/input.js';

// The school's public website as the server keeps it: one record per school holding the draft
// the editor changes, the published copy visitors see, the switch, the address, own domains and
// which of the school's records appear on the site. The public site itself is not served here;
// its addresses sit under a placeholder domain that resolves nowhere.

export const WEBSITES = 'school_websites';
/** Reserved for documentation (RFC 2606): the live and preview addresses resolve nowhere. */
export const SITE_DOMAIN = 'sites.tvh.example';
const MANAGE = ['MANAGE_WEBSITE'];

type Args = Record<string, unknown>;
const isObject = (v: unknown): v is Record<string, unknown> =>
  !!v && typeof v === 'object' && !Array.isArray(v);

const SECTION_KEYS = [
  'showStats',
  'showAcademics',
  'showAdmissions',
  'showFacilities',
  'showGallery',
  'showNews',
  'showEvents',
  'showSports',
  'showPolicies',
  'showAchievements',
  'showResultChecker',
  'showPortal',
];

export function emptyContent(): RecordData {
  return {
    tagline: '',
    heroSlides: [],
    welcome: { name: '', title: '', photo: '', messageHtml: '' },
    aboutHtml: '',
    historyHtml: '',
    anthemHtml: '',
    mission: '',
    vision: '',
    coreValues: [],
    leadership: [],
    gallery: [],
    academicsHtml: '',
    admissions: { isOpen: false, processHtml: '', requirementsHtml: '', showFees: false },
    pages: [],
    contact: { email: '', phone: '', whatsapp: '', officeHours: '' },
    socials: { facebook: '', instagram: '', x: '', youtube: '', linkedin: '', tiktok: '' },
    sections: Object.fromEntries(SECTION_KEYS.map((k) => [k, true])),
    theme: { primary: '', secondary: '', font: 'MODERN', layout: 'STANDARD' },
    seo: { title: '', description: '', ogImage: '' },
  };
}

// ---- who may do what ----

/** Content editors: the administrator, and staff holding MANAGE_WEBSITE (duty grants count). */
function editor(ctx: RequestCtx): TokenClaims {
  return requirePermission(ctx, MANAGE);
}

/** The switch, address, domains and PINs are the administrator's alone. */
function owner(ctx: RequestCtx): TokenClaims {
  return requireRole(ctx, 'admin');
}

// ---- the record ----

function newToken(): string {
  return randomBytes(18).toString('base64url');
}

export function siteRecord(app: App, school: string): StoredRecord {
  const found = app.records.list(WEBSITES, { school })[0];
  if (found) return found;
  const content = emptyContent();
  return app.writer.create(WEBSITES, school, {
    enabled: false,
    subdomain: null,
    customDomains: [],
    draft: content,
    published: null,
    publishedAt: null,
    draftUpdatedAt: null,
    previewToken: newToken(),
    visibility: {},
  });
}

const sameJson = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

export function siteUrlOf(subdomain: unknown): string | null {
  return typeof subdomain === 'string' && subdomain ? `https://${subdomain}.${SITE_DOMAIN}` : null;
}

function siteView(rec: StoredRecord, claims: TokenClaims): RecordData {
  const d = rec.data;
  const draft = { ...emptyContent(), ...(isObject(d.draft) ? (d.draft as RecordData) : {}) };
  const live = isObject(d.published) ? (d.published as RecordData) : null;
  return {
    __typename: 'SchoolWebsite',
    id: rec.id,
    canChangeSettings: claims.role === 'admin',
    enabled: d.enabled === true,
    subdomain: d.subdomain ?? null,
    customDomains: Array.isArray(d.customDomains) ? d.customDomains : [],
    draft: { __typename: 'SchoolWebsiteContent', ...draft },
    publishedAt: d.publishedAt ?? null,
    draftUpdatedAt: d.draftUpdatedAt ?? null,
    hasUnpublishedChanges: !sameJson(draft, live ?? emptyContent()),
    siteUrl: siteUrlOf(d.subdomain),
    previewUrl: `https://preview.${SITE_DOMAIN}/${rec.id}?token=${rawText(d.previewToken)}`,
  };
}

// ---- checking a draft part ----

const LIMITS = {
  tagline: 200,
  heading: 120,
  subheading: 240,
  ctaLabel: 40,
  link: 500,
  name: 120,
  plain: 1000,
  value: 120,
  caption: 200,
  description: 500,
  email: 200,
  phone: 40,
  officeHours: 200,
  seoTitle: 70,
  seoDescription: 300,
  slug: 60,
};
const COLOUR = /^#[0-9a-fA-F]{6}$/;
const FONTS = ['MODERN', 'CLASSIC', 'FRIENDLY'];
const LAYOUTS = ['STANDARD', 'BOLD', 'MINIMAL'];

function str(v: unknown, max: number, what: string): string {
  if (v === undefined || v === null) return '';
  if (typeof v !== 'string') throw badInput(`${what} must be text.`);
  if (v.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return v;
}

const html = (v: unknown, what: string) => str(v, 200_000, what);

function list(v: unknown, max: number, what: string): unknown[] {
  if (v === undefined || v === null) return [];
  if (!Array.isArray(v)) throw badInput(`${what} must be a list.`);
  if (v.length > max) throw badInput(`${what} can hold at most ${max} entries.`);
  return v;
}

function obj(v: unknown, what: string): Record<string, unknown> {
  if (v === undefined || v === null) return {};
  if (!isObject(v)) throw badInput(`${what} must be an object.`);
  return v;
}

/** List items are sent without ids (the editor strips them): each gets a fresh one. */
const withId = (fields: RecordData): RecordData => ({ id: newId(), ...fields });

const PARTS: Record<string, (v: unknown) => Json> = {
  tagline: (v) => str(v, LIMITS.tagline, 'The tagline'),
  heroSlides: (v) =>
    list(v, 8, 'Hero slides').map((s, i) => {
      const o = obj(s, `Slide ${i + 1}`);
      return withId({
        image: str(o.image, LIMITS.link, 'A slide photo'),
        heading: str(o.heading, LIMITS.heading, 'A slide heading'),
        subheading: str(o.subheading, LIMITS.subheading, 'A slide sub-heading'),
        ctaLabel: str(o.ctaLabel, LIMITS.ctaLabel, 'A button text'),
        ctaHref: str(o.ctaHref, LIMITS.link, 'A button link'),
      });
    }),
  welcome: (v) => {
    const o = obj(v, 'The welcome message');
    return {
      name: str(o.name, LIMITS.name, 'The name'),
      title: str(o.title, LIMITS.name, 'The title'),
      photo: str(o.photo, LIMITS.link, 'The photo'),
      messageHtml: html(o.messageHtml, 'The message'),
    };
  },
  aboutHtml: (v) => html(v, 'About the school'),
  historyHtml: (v) => html(v, 'History'),
  anthemHtml: (v) => html(v, 'The anthem'),
  academicsHtml: (v) => html(v, 'About our teaching'),
  mission: (v) => str(v, LIMITS.plain, 'The mission'),
  vision: (v) => str(v, LIMITS.plain, 'The vision'),
  coreValues: (v) => {
    const values = list(v, 12, 'Core values').map((c) => str(c, LIMITS.value, 'A core value'));
    return [...new Set(values.map((c) => c.trim()).filter(Boolean))];
  },
  leadership: (v) =>
    list(v, 40, 'The leadership team').map((p, i) => {
      const o = obj(p, `Person ${i + 1}`);
      const name = str(o.name, LIMITS.name, 'A name').trim();
      if (!name) throw badInput('Every leadership entry needs a name.');
      return withId({
        name,
        title: str(o.title, LIMITS.name, 'A role'),
        photo: str(o.photo, LIMITS.link, 'A photo'),
        bioHtml: html(o.bioHtml, 'A bio'),
        order: i,
      });
    }),
  gallery: (v) =>
    list(v, 30, 'The gallery').map((a, i) => {
      const o = obj(a, `Album ${i + 1}`);
      const title = str(o.title, LIMITS.name, 'An album title').trim();
      if (!title) throw badInput('Every album needs a title.');
      return withId({
        title,
        description: str(o.description, LIMITS.description, 'An album description'),
        images: list(o.images, 100, 'An album').map((img) => {
          const p = obj(img, 'A photo');
          return withId({
            url: str(p.url, LIMITS.link, 'A photo link'),
            caption: str(p.caption, LIMITS.caption, 'A caption'),
          });
        }),
      });
    }),
  admissions: (v) => {
    const o = obj(v, 'Admissions');
    return {
      isOpen: o.isOpen === true,
      processHtml: html(o.processHtml, 'How to apply'),
      requirementsHtml: html(o.requirementsHtml, 'Requirements'),
      showFees: o.showFees === true,
    };
  },
  pages: (v) => {
    const pages = list(v, 30, 'Extra pages').map((p, i) => {
      const o = obj(p, `Page ${i + 1}`);
      const title = str(o.title, LIMITS.name, 'A page title').trim();
      if (!title) throw badInput(`Page ${i + 1} needs a title.`);
      return withId({
        slug: str(o.slug, LIMITS.slug, 'A page address'),
        title,
        bodyHtml: html(o.bodyHtml, 'The page content'),
        inNav: o.inNav !== false,
        order: i,
      });
    });
    // The slug is kept as typed; the address the site serves is made from it (or the title),
    // and it may not shadow a built-in page or another page's address.
    const problem = pageProblem(
      pages.map((p) => ({ title: String(p.title), slug: String(p.slug) })),
    );
    if (problem) throw badInput(problem);
    return pages;
  },
  contact: (v) => {
    const o = obj(v, 'Contact details');
    return {
      email: str(o.email, LIMITS.email, 'The email'),
      phone: str(o.phone, LIMITS.phone, 'The phone'),
      whatsapp: str(o.whatsapp, LIMITS.phone, 'The WhatsApp number'),
      officeHours: str(o.officeHours, LIMITS.officeHours, 'Office hours'),
    };
  },
  socials: (v) => {
    const o = obj(v, 'Social media');
    const keys = ['facebook', 'instagram', 'x', 'youtube', 'linkedin', 'tiktok'];
    return Object.fromEntries(keys.map((k) => [k, str(o[k], LIMITS.link, 'A social link')]));
  },
  sections: (v) => {
    const o = obj(v, 'Sections');
    return Object.fromEntries(SECTION_KEYS.map((k) => [k, o[k] !== false]));
  },
  theme: (v) => {
    const o = obj(v, 'The theme');
    const colour = (c: unknown) => {
      const value = str(c, 7, 'A colour').trim();
      if (value && !COLOUR.test(value)) throw badInput('Colours must look like #1f4e8c.');
      return value;
    };
    const font = rawText(o.font) || 'MODERN';
    const layout = rawText(o.layout) || 'STANDARD';
    if (!FONTS.includes(font)) throw badInput(`The font is one of ${FONTS.join(', ')}.`);
    if (!LAYOUTS.includes(layout)) throw badInput(`The layout is one of ${LAYOUTS.join(', ')}.`);
    return { primary: colour(o.primary), secondary: colour(o.secondary), font, layout };
  },
  seo: (v) => {
    const o = obj(v, 'Search engines');
    return {
      title: str(o.title, LIMITS.seoTitle, 'The page title'),
      description: str(o.description, LIMITS.seoDescription, 'The description'),
      ogImage: str(o.ogImage, LIMITS.link, 'The sharing image'),
    };
  },
};

// ---- operations ----

function getSchoolWebsite(_args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  return siteView(siteRecord(ctx.app, claims.school), claims);
}

function saveDraft(args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  const input = obj(args.input, 'The content');
  const unknown = Object.keys(input).filter((k) => !(k in PARTS));
  if (unknown.length) throw badInput(`Unknown website part: ${unknown[0]}.`);
  const rec = siteRecord(ctx.app, claims.school);
  const draft = { ...emptyContent(), ...(rec.data.draft as RecordData) };
  // Only the parts sent are replaced: each screen saves its own and leaves the others alone.
  for (const [key, value] of Object.entries(input)) draft[key] = PARTS[key](value);
  const saved = ctx.app.writer.update(rec, {
    draft,
    draftUpdatedAt: serverNow(ctx.app).toISOString(),
  });
  return siteView(saved, claims);
}

function publish(_args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  const rec = siteRecord(ctx.app, claims.school);
  const saved = ctx.app.writer.update(rec, {
    published: rec.data.draft,
    publishedAt: serverNow(ctx.app).toISOString(),
  });
  return siteView(saved, claims);
}

function discard(_args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  const rec = siteRecord(ctx.app, claims.school);
  const live = isObject(rec.data.published) ? rec.data.published : emptyContent();
  const saved = ctx.app.writer.update(rec, {
    draft: live,
    draftUpdatedAt: serverNow(ctx.app).toISOString(),
  });
  return siteView(saved, claims);
}

const SUBDOMAIN = /^[a-z0-9-]{1,40}$/;

function updateSettings(args: Args, ctx: RequestCtx) {
  const claims = owner(ctx);
  const input = obj(args.input, 'The settings');
  const rec = siteRecord(ctx.app, claims.school);
  const patch: RecordData = {};
  if (input.enabled !== undefined && input.enabled !== null) {
    if (typeof input.enabled !== 'boolean') throw badInput('enabled must be true or false.');
    patch.enabled = input.enabled;
  }
  if (input.subdomain !== undefined && input.subdomain !== null) {
    const subdomain = rawText(input.subdomain).trim();
    if (!SUBDOMAIN.test(subdomain))
      throw badInput('The address takes lowercase letters, numbers and hyphens, 40 at most.');
    const taken = ctx.app.records
      .list(WEBSITES, { school: null })
      .some((r) => r.school !== claims.school && r.data.subdomain === subdomain);
    if (taken) throw badInput('That address is already taken. Choose another.');
    patch.subdomain = subdomain;
  }
  if (Object.keys(patch).length === 0) throw badInput('Give enabled or subdomain.');
  return siteView(ctx.app.writer.update(rec, patch), claims);
}

const HOSTNAME =
  /^(?=.{1,253}$)([a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?)(\.[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?)+$/;

function domainsOf(rec: StoredRecord): RecordData[] {
  return Array.isArray(rec.data.customDomains) ? (rec.data.customDomains as RecordData[]) : [];
}

function addDomain(args: Args, ctx: RequestCtx) {
  const claims = owner(ctx);
  const domain = rawText(args.domain).trim().toLowerCase();
  if (!HOSTNAME.test(domain)) throw badInput('Enter a domain such as www.example.com.');
  if (domain === SITE_DOMAIN || domain.endsWith(`.${SITE_DOMAIN}`))
    throw badInput('That domain belongs to TVH. Enter your own domain.');
  const rec = siteRecord(ctx.app, claims.school);
  const inUse = ctx.app.records
    .list(WEBSITES, { school: null })
    .some((r) => domainsOf(r).some((d) => d.domain === domain));
  if (inUse) throw badInput('That domain is already added to a website.');
  const entry: RecordData = {
    domain,
    status: 'PENDING',
    addedAt: serverNow(ctx.app).toISOString(),
    verifiedAt: null,
  };
  return siteView(
    ctx.app.writer.update(rec, { customDomains: [...domainsOf(rec), entry] }),
    claims,
  );
}

function removeDomain(args: Args, ctx: RequestCtx) {
  const claims = owner(ctx);
  const domain = rawText(args.domain).trim().toLowerCase();
  const rec = siteRecord(ctx.app, claims.school);
  const kept = domainsOf(rec).filter((d) => d.domain !== domain);
  if (kept.length === domainsOf(rec).length) throw notFound('That domain is not on your website.');
  return siteView(ctx.app.writer.update(rec, { customDomains: kept }), claims);
}

function rotatePreview(_args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  const rec = siteRecord(ctx.app, claims.school);
  return siteView(ctx.app.writer.update(rec, { previewToken: newToken() }), claims);
}

// ---- what of the school's records the site shows ----

const ITEM_STORES: Record<string, string> = {
  FACILITY: 'facilities',
  EVENT: 'events',
  ANNOUNCEMENT: 'announcements',
  POLICY: 'policies',
};

/** The kinds of the school's records its website may show. */
export const WEBSITE_ITEM_KINDS = Object.keys(ITEM_STORES);

function kindOf(v: unknown): string {
  const kind = rawText(v);
  if (!(kind in ITEM_STORES)) throw badInput(`kind is one of ${WEBSITE_ITEM_KINDS.join(', ')}.`);
  return kind;
}

function visibilityOf(rec: StoredRecord, kind: string): Record<string, boolean> {
  const all = isObject(rec.data.visibility) ? rec.data.visibility : {};
  return isObject(all[kind]) ? (all[kind] as Record<string, boolean>) : {};
}

function itemView(kind: string, d: RecordData, isPublic: boolean): RecordData {
  const first = (v: unknown) => (Array.isArray(v) && typeof v[0] === 'string' ? v[0] : null);
  const shared = { __typename: 'WebsiteItem', id: d.id, kind, isPublic };
  switch (kind) {
    case 'FACILITY':
      return {
        ...shared,
        title: rawText(d.name),
        subtitle: [d.type, d.location].filter((v) => typeof v === 'string' && v).join(' · '),
        image: first(d.images),
        date: d.createdAt ?? null,
      };
    case 'EVENT':
      return {
        ...shared,
        title: rawText(d.title),
        subtitle: rawText(d.location) || rawText(d.description),
        image: rawText(d.image) || null,
        date: d.startDate ?? null,
      };
    case 'ANNOUNCEMENT':
      return {
        ...shared,
        title: rawText(d.title),
        subtitle: rawText(d.message),
        image: rawText(d.image) || null,
        date: d.createdAt ?? null,
      };
    default:
      return {
        ...shared,
        title: rawText(d.title),
        subtitle: rawText(d.category) || rawText(d.description),
        image: null,
        date: d.createdAt ?? null,
      };
  }
}

function websiteItems(args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  const kind = kindOf(args.kind);
  const shown = visibilityOf(siteRecord(ctx.app, claims.school), kind);
  return ctx.app.records
    .list(ITEM_STORES[kind], { school: claims.school })
    .map((r) => itemView(kind, r.data, shown[r.id] === true));
}

function setVisibility(args: Args, ctx: RequestCtx) {
  const claims = editor(ctx);
  const kind = kindOf(args.kind);
  if (typeof args.isPublic !== 'boolean') throw badInput('isPublic must be true or false.');
  const item = ctx.app.records.get(ITEM_STORES[kind], rawText(args.id));
  if (!item || item.deleted || item.school !== claims.school) throw notFound('Item not found.');
  const rec = siteRecord(ctx.app, claims.school);
  const all = isObject(rec.data.visibility) ? (rec.data.visibility as RecordData) : {};
  // Kept in the website record, so choosing what the site shows never edits a synced record.
  const visibility = { ...all, [kind]: { ...visibilityOf(rec, kind), [item.id]: args.isPublic } };
  ctx.app.writer.update(rec, { visibility });
  return true;
}

export const websiteFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    schoolWebsite: { type: 'SchoolWebsite', resolve: getSchoolWebsite },
    websiteItems: { type: 'WebsiteItem', resolve: websiteItems },
  },
  mutation: {
    saveSchoolWebsiteDraft: { type: 'SchoolWebsite', resolve: saveDraft },
    publishSchoolWebsite: { type: 'SchoolWebsite', resolve: publish },
    discardSchoolWebsiteDraft: { type: 'SchoolWebsite', resolve: discard },
    updateSchoolWebsiteSettings: { type: 'SchoolWebsite', resolve: updateSettings },
    addSchoolWebsiteDomain: { type: 'SchoolWebsite', resolve: addDomain },
    removeSchoolWebsiteDomain: { type: 'SchoolWebsite', resolve: removeDomain },
    rotateSchoolWebsitePreviewToken: { type: 'SchoolWebsite', resolve: rotatePreview },
    setWebsiteVisibility: { type: 'Boolean', resolve: setVisibility },
  },
};

/** The service's side of an own domain: connected or refused once its DNS has been looked at. */
export const websiteControlRoutes: Record<string, (app: App, body: Args) => unknown> = {
  'POST /website/domain': (app, body) => {
    const domain = rawText(body.domain).trim().toLowerCase();
    const status = rawText(body.status);
    if (!['VERIFIED', 'REJECTED', 'PENDING'].includes(status))
      throw new Error('status is VERIFIED, REJECTED or PENDING.');
    const rec = app.records
      .list(WEBSITES, { school: null })
      .find((r) => domainsOf(r).some((d) => d.domain === domain));
    if (!rec) throw new Error('No website has that domain.');
    const customDomains = domainsOf(rec).map((d) =>
      d.domain === domain
        ? { ...d, status, verifiedAt: status === 'VERIFIED' ? serverNow(app).toISOString() : null }
        : d,
    );
    app.writer.update(rec, { customDomains });
    return { ok: true };
  },
};
