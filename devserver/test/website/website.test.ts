/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as docs from '../../../web/src/features/website/api/websiteDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

describe('the school website', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      teachers: [
        { email: 'editor@school.test', firstName: 'Ada', permissions: ['MANAGE_WEBSITE'] },
        { email: 'plain@school.test', firstName: 'Bola' },
      ],
    });
    return {
      seeded,
      admin: seeded.school.token as string,
      editor: seeded.teachers[0].token as string,
      plain: seeded.teachers[1].token as string,
    };
  }
  const send = (doc: DocumentNode, vars: Record<string, unknown>, token: string) =>
    s.client.gql(print(doc), vars, token);

  it('keeps a draft per part, gives list items ids and tells unpublished changes', async () => {
    const { admin } = await school();
    const first: any = await send(docs.GET_SCHOOL_WEBSITE, {}, admin);
    expect(first.data.schoolWebsite).toMatchObject({
      canChangeSettings: true,
      enabled: false,
      siteUrl: null,
      hasUnpublishedChanges: false,
      publishedAt: null,
    });
    expect(first.data.schoolWebsite.previewUrl).toMatch(
      /^https:\/\/preview\.sites\.tvh\.example\//,
    );
    const saved: any = await send(
      docs.SAVE_SCHOOL_WEBSITE_DRAFT,
      {
        input: {
          tagline: 'Nurturing leaders',
          leadership: [{ name: 'Mrs Obi', title: 'Principal' }, { name: 'Mr Ade' }],
        },
      },
      admin,
    );
    const site = saved.data.saveSchoolWebsiteDraft;
    expect(site.hasUnpublishedChanges).toBe(true);
    expect(site.draft.tagline).toBe('Nurturing leaders');
    expect(site.draft.leadership.map((p: any) => [p.name, p.order])).toEqual([
      ['Mrs Obi', 0],
      ['Mr Ade', 1],
    ]);
    expect(site.draft.leadership.every((p: any) => /^[0-9a-f]{24}$/.test(p.id))).toBe(true);
    // Another screen's save leaves the tagline and team alone.
    const other: any = await send(
      docs.SAVE_SCHOOL_WEBSITE_DRAFT,
      { input: { mission: 'To teach' } },
      admin,
    );
    expect(other.data.saveSchoolWebsiteDraft.draft).toMatchObject({
      tagline: 'Nurturing leaders',
      mission: 'To teach',
    });
    expect(other.data.saveSchoolWebsiteDraft.draft.leadership).toHaveLength(2);

    const published: any = await send(docs.PUBLISH_SCHOOL_WEBSITE, {}, admin);
    expect(published.data.publishSchoolWebsite.hasUnpublishedChanges).toBe(false);
    expect(published.data.publishSchoolWebsite.publishedAt).toEqual(expect.any(String));
    await send(docs.SAVE_SCHOOL_WEBSITE_DRAFT, { input: { tagline: 'Changed' } }, admin);
    const discarded: any = await send(docs.DISCARD_SCHOOL_WEBSITE_DRAFT, {}, admin);
    expect(discarded.data.discardSchoolWebsiteDraft.draft.tagline).toBe('Nurturing leaders');
    expect(discarded.data.discardSchoolWebsiteDraft.hasUnpublishedChanges).toBe(false);
  });

  it('refuses content beyond its limits with a clear message and keeps the draft', async () => {
    const { admin } = await school();
    for (const [input, message] of [
      [{ theme: { primary: '#1F4E8' } }, 'Colours must look like #1f4e8c.'],
      [{ tagline: 'x'.repeat(201) }, 'The tagline can be at most 200 characters.'],
      [
        { coreValues: Array.from({ length: 13 }, (_, i) => `V${i}`) },
        'Core values can hold at most 12 entries.',
      ],
      [{ leadership: [{ name: '  ' }] }, 'Every leadership entry needs a name.'],
      [
        { gallery: [{ title: 'A', images: Array.from({ length: 101 }, () => ({ url: 'u' })) }] },
        'An album can hold at most 100 entries.',
      ],
      [{ theme: { font: 'COMIC' } }, 'The font is one of MODERN, CLASSIC, FRIENDLY.'],
      [{ secret: 'x' }, 'Unknown website part: secret.'],
    ] as const) {
      const answer = await send(docs.SAVE_SCHOOL_WEBSITE_DRAFT, { input }, admin);
      expect(answer.errors?.[0].message).toBe(message);
      expect(codeOf(answer)).toBe('BAD_USER_INPUT');
    }
    const read: any = await send(docs.GET_SCHOOL_WEBSITE, {}, admin);
    expect(read.data.schoolWebsite.draft.theme.primary).toBe('');
    expect(read.data.schoolWebsite.hasUnpublishedChanges).toBe(false);
  });

  it('refuses an extra page whose address is a built-in page, empty or used twice', async () => {
    const { admin } = await school();
    const page = (title: string, slug = '') => ({ title, slug, bodyHtml: '<p>x</p>' });
    for (const [pages, message] of [
      [[page('About')], '“/about” is a built-in page. Choose another address.'],
      [
        [page('Our story', 'Check Result')],
        '“/check-result” is a built-in page. Choose another address.',
      ],
      [[page('Ábout!')], '“/about” is a built-in page. Choose another address.'],
      [[page('!!!')], '“!!!” needs an address with letters or numbers.'],
      [[page('Uniform'), page('uniform')], 'Two pages use the address “/uniform”.'],
      [[page('Uniform'), page('  ')], 'Page 2 needs a title.'],
    ] as const) {
      const answer = await send(docs.SAVE_SCHOOL_WEBSITE_DRAFT, { input: { pages } }, admin);
      expect(answer.errors?.[0].message, JSON.stringify(pages)).toBe(message);
      expect(codeOf(answer)).toBe('BAD_USER_INPUT');
    }
    const read: any = await send(docs.GET_SCHOOL_WEBSITE, {}, admin);
    expect(read.data.schoolWebsite.draft.pages).toEqual([]);

    // A title near a built-in one, or a typed address of its own, is a page of the school's.
    const saved: any = await send(
      docs.SAVE_SCHOOL_WEBSITE_DRAFT,
      { input: { pages: [page('About Us'), page('About', 'our-story')] } },
      admin,
    );
    expect(
      saved.data.saveSchoolWebsiteDraft.draft.pages.map((p: any) => [p.title, p.slug]),
    ).toEqual([
      ['About Us', ''],
      ['About', 'our-story'],
    ]);
  });

  it('lets staff with the permission edit content but not the switch, address, domains or PINs', async () => {
    const { editor, plain } = await school();
    const read: any = await send(docs.GET_SCHOOL_WEBSITE, {}, editor);
    expect(read.data.schoolWebsite.canChangeSettings).toBe(false);
    const saved: any = await send(
      docs.SAVE_SCHOOL_WEBSITE_DRAFT,
      { input: { tagline: 'Hi' } },
      editor,
    );
    expect(saved.data.saveSchoolWebsiteDraft.draft.tagline).toBe('Hi');
    for (const [doc, vars] of [
      [docs.UPDATE_SCHOOL_WEBSITE_SETTINGS, { input: { enabled: true } }],
      [docs.ADD_SCHOOL_WEBSITE_DOMAIN, { domain: 'www.hilltop.ng' }],
      [docs.REMOVE_SCHOOL_WEBSITE_DOMAIN, { domain: 'www.hilltop.ng' }],
      [docs.GENERATE_RESULT_PINS, { input: { count: 1, maxUses: 1 } }],
      [docs.GET_RESULT_PIN_BATCHES, {}],
    ] as const)
      expect(codeOf(await send(doc, vars, editor))).toBe('FORBIDDEN');
    for (const [doc, vars] of [
      [docs.GET_SCHOOL_WEBSITE, {}],
      [docs.SAVE_SCHOOL_WEBSITE_DRAFT, { input: { tagline: 'No' } }],
      [docs.PUBLISH_SCHOOL_WEBSITE, {}],
      [docs.GET_WEBSITE_ITEMS, { kind: 'EVENT' }],
      [docs.GET_SCHOOL_SITE_SUBMISSIONS, {}],
    ] as const)
      expect(codeOf(await send(doc, vars, plain))).toBe('FORBIDDEN');
  });

  it('takes a free, well-formed address and own domains the service then connects', async () => {
    const { admin } = await school();
    const other: any = await s.client.seed({
      school: { email: 'other@school.test', password: 'adminpass', name: 'Other' },
    });
    const settings = (input: Record<string, unknown>, token = admin) =>
      send(docs.UPDATE_SCHOOL_WEBSITE_SETTINGS, { input }, token);
    for (const subdomain of ['Green Field', 'a_b', 'x'.repeat(41), ''])
      expect(codeOf(await settings({ subdomain }))).toBe('BAD_USER_INPUT');
    const named: any = await settings({ subdomain: 'greenfield-1' });
    expect(named.data.updateSchoolWebsiteSettings.siteUrl).toBe(
      'https://greenfield-1.sites.tvh.example',
    );
    const taken = await settings({ subdomain: 'greenfield-1' }, other.school.token);
    expect(taken.errors?.[0].message).toBe('That address is already taken. Choose another.');
    const on: any = await settings({ enabled: true });
    expect(on.data.updateSchoolWebsiteSettings.enabled).toBe(true);

    expect(
      codeOf(await send(docs.ADD_SCHOOL_WEBSITE_DOMAIN, { domain: 'not a domain' }, admin)),
    ).toBe('BAD_USER_INPUT');
    const added: any = await send(
      docs.ADD_SCHOOL_WEBSITE_DOMAIN,
      { domain: ' WWW.HillTop.ng ' },
      admin,
    );
    expect(added.data.addSchoolWebsiteDomain.customDomains).toEqual([
      expect.objectContaining({ domain: 'www.hilltop.ng', status: 'PENDING', verifiedAt: null }),
    ]);
    const twice = await send(
      docs.ADD_SCHOOL_WEBSITE_DOMAIN,
      { domain: 'www.hilltop.ng' },
      other.school.token,
    );
    expect(twice.errors?.[0].message).toBe('That domain is already added to a website.');
    await s.client.control('POST', '/website/domain', {
      domain: 'www.hilltop.ng',
      status: 'VERIFIED',
    });
    const read: any = await send(docs.GET_SCHOOL_WEBSITE, {}, admin);
    expect(read.data.schoolWebsite.customDomains[0]).toMatchObject({ status: 'VERIFIED' });
    const removed: any = await send(
      docs.REMOVE_SCHOOL_WEBSITE_DOMAIN,
      { domain: 'www.hilltop.ng' },
      admin,
    );
    expect(removed.data.removeSchoolWebsiteDomain.customDomains).toEqual([]);
    const before = read.data.schoolWebsite.previewUrl;
    const rotated: any = await send(docs.ROTATE_SCHOOL_WEBSITE_PREVIEW_TOKEN, {}, admin);
    expect(rotated.data.rotateSchoolWebsitePreviewToken.previewUrl).not.toBe(before);
  });

  it('keeps what the site shows in the website record, not on the records themselves', async () => {
    const { seeded, admin } = await school();
    const events: any = await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        events: [
          {
            title: 'Sports Day',
            description: 'Houses compete on the field',
            type: 'ACTIVITY',
            category: 'EXTRACURRICULAR',
            location: 'Field',
            startDate: '2026-03-10T09:00:00.000Z',
          },
        ],
      },
    });
    const id = events.records.events[0];
    const list = async () =>
      ((await send(docs.GET_WEBSITE_ITEMS, { kind: 'EVENT' }, admin)) as any).data.websiteItems;
    expect(await list()).toEqual([
      expect.objectContaining({
        id,
        kind: 'EVENT',
        title: 'Sports Day',
        subtitle: 'Field',
        isPublic: false,
      }),
    ]);
    await send(docs.SET_WEBSITE_VISIBILITY, { kind: 'EVENT', id, isPublic: true }, admin);
    expect((await list())[0].isPublic).toBe(true);
    const { records } = (await s.client.control('GET', '/records?store=events')) as any;
    expect(records[0].version).toBe(1);
    expect(
      codeOf(
        await send(docs.SET_WEBSITE_VISIBILITY, { kind: 'POLICY', id, isPublic: true }, admin),
      ),
    ).toBe('NOT_FOUND');
    expect(codeOf(await send(docs.GET_WEBSITE_ITEMS, { kind: 'STUDENT' }, admin))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('pages the inbox by type and status, counts new ones and keeps a bounded note', async () => {
    const { seeded, admin, editor } = await school();
    for (let i = 0; i < 32; i++)
      await s.client.control('POST', '/website/submission', {
        schoolId: seeded.school.id,
        type: i % 4 === 0 ? 'ADMISSION' : 'CONTACT',
        name: `Parent ${i}`,
        subject: `Question ${i}`,
        createdAt: new Date(Date.UTC(2026, 0, 1, 0, i)).toISOString(),
      });
    const page = async (vars: Record<string, unknown>, token = admin) =>
      ((await send(docs.GET_SCHOOL_SITE_SUBMISSIONS, vars, token)) as any).data
        .schoolSiteSubmissions;
    const first = await page({ page: 1, limit: 30 });
    expect(first).toMatchObject({ total: 32, newCount: 32, page: 1, hasMore: true });
    expect(first.items).toHaveLength(30);
    expect(first.items[0].subject).toBe('Question 31');
    expect((await page({ page: 2, limit: 30 })).items).toHaveLength(2);
    expect(await page({ type: 'ADMISSION', page: 1, limit: 30 })).toMatchObject({
      total: 8,
      hasMore: false,
    });

    const id = first.items[0].id;
    const updated: any = await send(
      docs.UPDATE_SCHOOL_SITE_SUBMISSION,
      { id, status: 'CONTACTED', staffNote: 'Rang back' },
      editor,
    );
    expect(updated.data.updateSchoolSiteSubmission).toEqual({
      id,
      status: 'CONTACTED',
      staffNote: 'Rang back',
    });
    expect((await page({ status: 'CONTACTED', page: 1, limit: 30 })).total).toBe(1);
    expect((await page({ page: 1, limit: 30 })).newCount).toBe(31);
    for (const vars of [{ id, status: 'LOST' }, { id, staffNote: 'x'.repeat(2001) }, { id }])
      expect(codeOf(await send(docs.UPDATE_SCHOOL_SITE_SUBMISSION, vars, admin))).toBe(
        'BAD_USER_INPUT',
      );
  });

  it('answers new PINs as types the published schema has', async () => {
    const { admin } = await school();
    // So a cache keys each batch and PIN by a type it knows.
    const named: any = await s.client.gql(
      `mutation ($input: GenerateResultPinsInput) {
        generateResultPins(input: $input) { __typename pins { __typename } }
      }`,
      { input: { count: 1, maxUses: 1 } },
      admin,
    );
    const answered = named.data.generateResultPins;
    const types: any = await s.client.gql(
      `{ batch: __type(name: "${answered.__typename}") { name }
         pin: __type(name: "${answered.pins[0].__typename}") { name } }`,
      {},
      admin,
    );
    expect(types.data).toEqual({
      batch: { name: 'GeneratedResultPins' },
      pin: { name: 'GeneratedResultPin' },
    });
  });

  it('makes PINs shown once, keeps only their hash and checks a card against it', async () => {
    const { seeded, admin } = await school();
    const students: any = await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: { students: [{ firstName: 'Ada', lastName: 'Eze', studentId: 'ht-001' }] },
    });
    for (const input of [
      { count: 0, maxUses: 5 },
      { count: 2001, maxUses: 5 },
      { count: 1.5, maxUses: 5 },
      { count: 3, maxUses: 0 },
      { count: 3, maxUses: 101 },
    ])
      expect(codeOf(await send(docs.GENERATE_RESULT_PINS, { input }, admin))).toBe(
        'BAD_USER_INPUT',
      );
    const made: any = await send(
      docs.GENERATE_RESULT_PINS,
      { input: { count: 3, maxUses: 2, termId: null, expiresAt: null, label: 'First term' } },
      admin,
    );
    const batch = made.data.generateResultPins;
    expect(batch).toMatchObject({ label: 'First term', count: 3 });
    expect(batch.pins).toHaveLength(3);
    for (const p of batch.pins) expect(p.pin).toMatch(/^\d{12}$/);
    expect(new Set(batch.pins.map((p: any) => p.serial)).size).toBe(3);

    const { records } = (await s.client.control('GET', '/records?store=result_pin_batches')) as any;
    const stored = JSON.stringify(records);
    for (const p of batch.pins) expect(stored).not.toContain(p.pin);

    const pinsAnswer: any = await send(docs.GET_RESULT_PINS, { batch: batch.batch }, admin);
    expect(JSON.stringify(pinsAnswer)).not.toContain(batch.pins[0].pin);
    expect(await send(docs.GET_RESULT_PINS, { batch: batch.batch }, admin)).toMatchObject({
      data: {
        resultPins: expect.arrayContaining([
          expect.objectContaining({ usesCount: 0, studentName: null }),
        ]),
      },
    });

    const studentId = students.records.students[0];
    const check = (pin: string) =>
      s.client.control('POST', '/website/check-result', {
        serial: batch.pins[0].serial,
        pin,
        studentId,
      });
    const wrong = batch.pins[0].pin === '000000000000' ? '111111111111' : '000000000000';
    expect(await check(wrong)).toEqual({ ok: false, reason: 'WRONG_PIN' });
    expect(await check(batch.pins[0].pin)).toEqual({ ok: true });
    const read: any = await send(docs.GET_RESULT_PINS, { batch: batch.batch }, admin);
    expect(read.data.resultPins.find((p: any) => p.serial === batch.pins[0].serial)).toMatchObject({
      usesCount: 1,
      maxUses: 2,
      studentName: 'Ada Eze',
      studentId: 'ht-001',
    });

    await send(docs.SET_RESULT_PIN_BATCH_ACTIVE, { batch: batch.batch, isActive: false }, admin);
    const batches: any = await send(docs.GET_RESULT_PIN_BATCHES, {}, admin);
    expect(batches.data.resultPinBatches).toEqual([
      expect.objectContaining({ batch: batch.batch, count: 3, used: 1, isActive: false }),
    ]);
    expect(await check(batch.pins[0].pin)).toEqual({ ok: false, reason: 'DISABLED' });
  });
});
