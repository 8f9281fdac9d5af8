import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadCommunity } from './community';

pageDbPerTest();

const load = async (termId?: string) =>
  loadCommunity(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

let n = 0;
const given = (award: string, awardee: unknown, extra: SeedRow = {}): SeedRow => {
  n += 1;
  return {
    id: `aa${n}`,
    award_id: award,
    awardee: typeof awardee === 'string' ? awardee : JSON.stringify(awardee),
    term_id: 't1',
    ...extra,
  };
};

const event = (id: string, extra: SeedRow = {}): SeedRow => ({
  id,
  title: `Event ${id}`,
  description: '',
  type: 'SPORTS',
  category: 'ACADEMIC',
  start_date: '2026-02-02',
  term_id: 't1',
  ...extra,
});

describe('the events, awards and clubs section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert('students', { id: 'stu', student_id: 'N1', first_name: 'ada', last_name: 'OKON' });
    await insert('teachers', { id: 'tch', first_name: 'Bola', last_name: 'Ade', email: 'b@s' });
    await insert(
      'awards',
      { id: 'star', title: 'Star of the week', description: '', category: 'CONDUCT' },
      { id: 'neat', title: 'Neatest', description: '', category: 'CONDUCT' },
      { id: 'none', title: 'Never given', description: '', category: 'CONDUCT' },
    );
  });

  it('counts an awardee not found in the totals but names only those it finds', async () => {
    await insert(
      'award_assignments',
      given('star', { id: 'ghost', model: 'Student' }),
      given('star', { id: 'ghost', model: 'Student' }),
      given('star', { id: 'ghost', model: 'Student' }),
      given('star', { id: 'stu', model: 'Student' }),
      given('neat', { id: { id: 'stu', firstName: 'Ada' }, model: 'Student' }),
      given('neat', { id: 'tch', model: 'Teacher' }),
      given('neat', 'not json'),
      // Another term, and deleted.
      given('neat', { id: 'stu', model: 'Student' }, { term_id: 't2' }),
      given('star', { id: 'stu', model: 'Student' }, { _deleted: 1 }),
    );
    const record = await load('t1');
    expect(labelled(record.tiles, 'Awards given')).toMatchObject({
      value: '6',
      detail: 'awardees',
    });
    expect(labelled(record.tiles, 'People awarded')).toMatchObject({
      value: '3',
      detail: 'awardees',
    });
    expect(labelled(record.tiles, 'Award types')).toMatchObject({
      value: '3',
      to: '/admin/awards',
    });
    expect(record.bests.slice(0, 2)).toEqual([
      {
        label: 'Most awarded',
        name: 'Ada Okon',
        value: '2 awards',
        tone: 'best',
        to: '/admin/students/stu',
      },
      { label: 'Most given award', name: 'Star of the week', value: '4 times', tone: 'best' },
    ]);
    expect(record.details.awardees.rows).toEqual([
      { name: 'Ada Okon', kind: 'Student', awards: '2', to: '/admin/students/stu' },
      { name: 'Bola Ade', kind: 'Teacher', awards: '1' },
    ]);
    expect(record.charts.find((c) => c.title === 'Awards given')).toEqual({
      type: 'bar',
      title: 'Awards given',
      labels: ['Star of the week', 'Neatest'],
      series: [{ label: 'Times given', data: [4, 3] }],
    });
  });

  it('fills events, announcements, votes, clubs and policies', async () => {
    await insert(
      'events',
      event('e1', { start_date: '2026-03-10' }),
      event('e2', { type: '', category: 'CULTURAL', title: 'Culture day' }),
      // No term: judged by its start date.
      event('e3', { term_id: null, start_date: '2026-01-20', type: 'sports' }),
      event('e4', { term_id: null, start_date: '2026-06-01' }),
      event('e5', { term_id: 't2', start_date: '2026-02-02' }),
    );
    await insert(
      'announcements',
      { id: 'an1', message: 'm', is_active: 1, priority: 'urgent', created_at: '2026-02-01' },
      { id: 'an2', message: 'm', is_active: 0, priority: 'HIGH', created_at: '2026-02-02' },
      { id: 'an3', message: 'm', is_active: 1, priority: 'LOW', created_at: '2026-02-03' },
      { id: 'an4', message: 'm', is_active: 1, priority: 'HIGH', created_at: '2025-11-03' },
    );
    await insert(
      'vote_sessions',
      {
        id: 'v1',
        title: 'Head girl',
        decided_by: 'x',
        initiated_by: 'y',
        term_id: 't1',
        vote_records: '[1,2,3]',
      },
      {
        id: 'v2',
        title: 'Broken',
        decided_by: 'x',
        initiated_by: 'y',
        term_id: 't1',
        vote_records: 'oops',
      },
      {
        id: 'v3',
        title: 'Other',
        decided_by: 'x',
        initiated_by: 'y',
        term_id: 't2',
        vote_records: '[1]',
      },
    );
    await insert(
      'clubs',
      { id: 'c1', name: 'Chess', category: 'ACADEMIC', member_ids: '["a","b"]' },
      { id: 'c2', name: 'Drama', category: null, member_ids: '["a","b","c"]' },
      { id: 'c3', name: 'Choir', category: 'ARTS', member_ids: 'not json' },
    );
    await insert(
      'policies',
      { id: 'p1', category: 'X', title: 'A', content_type: 'HTML', is_published: 1 },
      { id: 'p2', category: 'X', title: 'B', content_type: 'HTML', is_published: 0 },
    );
    const record = await load('t1');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Events')).toMatchObject({ value: '3', detail: 'events' });
    expect(tile('Announcements')).toMatchObject({
      value: '3',
      hint: '2 active',
      to: '/admin/announcements',
    });
    expect(tile('Urgent announcements').value).toBe('2');
    expect(tile('Votes held')).toMatchObject({
      value: '2',
      hint: '3 ballots',
      to: '/admin/awards/voting',
    });
    expect(tile('Clubs')).toMatchObject({ value: '3', hint: '5 members', detail: 'clubs' });
    expect(tile('Policies')).toMatchObject({
      value: '2',
      hint: '1 published',
      to: '/admin/policies',
    });
    expect(record.bests).toEqual([
      { label: 'Largest club', name: 'Drama', value: '3 members', tone: 'best' },
      { label: 'Busiest vote', name: 'Head girl', value: '3 ballots', tone: 'best' },
    ]);
    expect(record.details.events.rows).toEqual([
      { date: '2026-03-10', event: 'Event e1', type: 'Sports', to: '/admin/events' },
      { date: '2026-02-02', event: 'Culture day', type: 'Cultural', to: '/admin/events' },
      { date: '2026-01-20', event: 'Event e3', type: 'Sports', to: '/admin/events' },
    ]);
    expect(record.details.clubs.rows).toEqual([
      { club: 'Drama', category: 'Not set', members: '3', to: '/admin/clubs' },
      { club: 'Chess', category: 'Academic', members: '2', to: '/admin/clubs' },
      { club: 'Choir', category: 'Arts', members: '0', to: '/admin/clubs' },
    ]);
    const chart = (title: string) => record.charts.find((c) => c.title === title);
    expect(chart('Events by type')).toMatchObject({
      labels: ['Sports', 'Cultural'],
      series: [{ data: [2, 1] }],
    });
    expect(chart('Events by month')).toMatchObject({
      labels: ['2026-01', '2026-02', '2026-03'],
      series: [{ label: 'Events', data: [1, 1, 1] }],
    });
    expect(chart('Club members')).toMatchObject({
      labels: ['Drama', 'Chess', 'Choir'],
      series: [{ label: 'Members', data: [3, 2, 0] }],
    });
  });
});
