import { describe, expect, it } from 'vitest';
import {
  canEditPost,
  createInput,
  EMPTY_FORM,
  formOf,
  formReady,
  postDates,
  postTypeLabel,
  updateInput,
  updateLine,
  voteSessionLine,
  voteTotal,
  type SocialPost,
} from './socialPostRules';

const post = (fields: Partial<SocialPost> = {}): SocialPost => ({
  id: 'p1',
  title: 'Sports Day',
  school: { id: 's1', name: 'Hill Top' },
  ...fields,
});

describe('social post texts', () => {
  it.each([
    ['OTHER', "Founders' Day", "Other — Founders' Day"],
    ['OTHER', null, 'Other'],
    ['OTHER', '  ', 'Other'],
    ['SPORTS_DAY', 'Custom', 'Sports Day'],
    ['ACADEMIC_COMPETITION', null, 'Academic Competition'],
  ])('type %s with label %s reads %s', (type, customTypeLabel, expected) => {
    expect(postTypeLabel({ type, customTypeLabel })).toBe(expected);
  });

  it.each([
    [
      'only a disqualified nominee had votes',
      [
        [5, true],
        [0, false],
      ],
      '0 votes',
    ],
    [
      'one vote left',
      [
        [1, false],
        [9, true],
      ],
      '1 vote',
    ],
    [
      'every nominee counts',
      [
        [3, false],
        [4, null],
      ],
      '7 votes',
    ],
  ] as const)('a session where %s shows %s', (_case, counts, expected) => {
    const session = {
      id: 'v1',
      title: 'Best house',
      status: 'ACTIVE',
      nominees: counts.map(([voteCount, isDisqualified], i) => ({
        id: `n${i}`,
        voteCount,
        isDisqualified,
      })),
    };
    expect(voteSessionLine(session)).toBe(`Best house · Active · ${expected}`);
  });

  it('calls an untitled session a vote and counts a session without nominees as none', () => {
    expect(voteTotal({ id: 'v', nominees: null })).toBe(0);
    expect(voteSessionLine({ id: 'v', status: 'CLOSED' })).toBe('Vote · Closed · 0 votes');
    expect(voteSessionLine({ id: 'v', status: null })).toBe('Vote · 0 votes');
  });

  it.each([
    [{ startDate: '2026-03-14', endDate: null }, '14 Mar 2026'],
    [{ startDate: '2026-03-14', endDate: '2026-03-14' }, '14 Mar 2026'],
    [{ startDate: '2026-03-14', endDate: '2026-03-16' }, '14 Mar 2026 – 16 Mar 2026'],
  ])('dates %o read %s', (dates, expected) => {
    expect(postDates(post(dates))).toBe(expected);
  });

  it('names a photo update by its caption and day, or the day alone', () => {
    const at = '2026-03-14T00:00:00.000Z';
    expect(updateLine({ id: 'u', caption: 'Relay', postedAt: at })).toBe('Relay · 14 Mar 2026');
    expect(updateLine({ id: 'u', caption: null, postedAt: at })).toBe('14 Mar 2026');
  });

  it.each([
    ['own post', post(), true],
    ["another school's post", post({ school: { id: 's2', name: 'Riverside' } }), false],
    ["a meet's own post", post({ sportsMeet: { id: 'm1' } }), false],
  ])('%s can be edited: %s', (_case, p, expected) => {
    expect(canEditPost(p, 's1')).toBe(expected);
  });
});

describe('social post form', () => {
  const filled = {
    ...EMPTY_FORM,
    title: ' Graduation ',
    description: 'Class of 2026',
    type: 'OTHER',
    customTypeLabel: "Founders' Day",
    startDate: '2026-07-01',
  };

  it.each([
    ['title', { title: ' ' }],
    ['description', { description: '' }],
    ['start date', { startDate: '' }],
  ])('is not ready without a %s', (_field, gap) => {
    expect(formReady(filled)).toBe(true);
    expect(formReady({ ...filled, ...gap })).toBe(false);
  });

  it('creates with the type and start date, and edits without them', () => {
    expect(createInput(filled, 's1')).toEqual({
      school: 's1',
      title: 'Graduation',
      description: 'Class of 2026',
      type: 'OTHER',
      customTypeLabel: "Founders' Day",
      isPublic: false,
      startDate: '2026-07-01',
      endDate: null,
      location: null,
      coverImage: null,
    });
    const edit = updateInput({ ...filled, location: 'Hall', type: 'GRADUATION' }, 'p1');
    expect(edit).not.toHaveProperty('type');
    expect(edit).not.toHaveProperty('startDate');
    expect(edit).toMatchObject({ id: 'p1', location: 'Hall', customTypeLabel: null });
  });

  it('reads a stored post back into the form', () => {
    const form = formOf(post({ description: 'D', startDate: '2026-03-14T00:00:00.000Z' }));
    expect(form).toMatchObject({
      title: 'Sports Day',
      startDate: '2026-03-14',
      type: 'SPORTS_DAY',
    });
  });
});
