/* eslint-disable @typescript-eslint/no-explicit-any -- server messages are checked as loose JSON */
// A school's store notices gather over a short window and go to the computers whose pulls the
// change reaches, once per window: a burst of pushes asks each such computer to pull once.
import { describe, expect, it, vi } from 'vitest';
import { useServer, type Client } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';
import { changeId, doc, push } from '../support/syncHelpers.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1', 1);
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const TESS = id('e1', 1);
const UCHE = id('e1', 2);
const IN_A = id('d1', 1);
const IN_B = id('d1', 2);

/** Tess teaches JSS 1 A (Efe), Uche JSS 1 B (Musa). */
async function school(client: Client) {
  return client.seed({
    teachers: [
      { id: TESS, email: 'tess@school.test', classSectionId: SEC_A },
      { id: UCHE, email: 'uche@school.test', classSectionId: SEC_B },
    ],
    records: {
      classes: [{ id: JSS1, name: 'JSS 1', classNum: 1 }],
      class_sections: [
        { id: SEC_A, class: JSS1, section: 'A' },
        { id: SEC_B, class: JSS1, section: 'B' },
      ],
      students: [
        { id: IN_A, firstName: 'Efe', lastName: 'Okon', studentId: 'JS1-001', class: SEC_A },
        { id: IN_B, firstName: 'Musa', lastName: 'Bello', studentId: 'JS1-002', class: SEC_B },
      ],
    },
  });
}

type Seeded = Awaited<ReturnType<typeof school>>;

let day = 0;
/** One push of one mark of a student's day, by whoever's token it is. */
async function mark(client: Client, token: string, auth: any, student: string, section: string) {
  day += 1;
  const operation = auth.type === 'admin' ? 'SyncAttendance' : 'SyncTeacherAttendance';
  const result = await push(client, operation, token, auth, 'attendance', [
    {
      changeId: changeId(),
      tempId: `mark-${day}`,
      operation: 'create',
      data: {
        student,
        class: section,
        status: 'PRESENT',
        date: new Date(Date.UTC(2026, 9, day)).toISOString(),
      },
    },
  ]);
  expect(result.conflicts).toEqual([]);
}

describe('store notices', () => {
  const s = useServer();

  /**
   * Opens the three computers' subscriptions and holds the school's notices until `send` is
   * called, so a burst surely falls in one window.
   */
  async function computers(seeded: Seeded) {
    const windows: (() => void)[] = [];
    s.client.server.app.writer.notices.timer = (send) => windows.push(send);
    const query = doc('OnStoresChanged');
    const variables = { school: seeded.school.id };
    const live = {
      tess: await listen(s.client, seeded.teachers[0].token, query, variables),
      uche: await listen(s.client, seeded.teachers[1].token, query, variables),
      admin: await listen(s.client, seeded.school.token, query, variables),
    };
    let round = 0;
    /**
     * Ends the window, then sends a marker every subscription gets: once each has it, every
     * notice of the window has arrived. Answers each computer's notices of the window.
     */
    const send = async () => {
      expect(windows).toHaveLength(1);
      windows.splice(0).forEach((end) => end());
      round += 1;
      const marker = `marker-${round}`;
      await s.client.control('POST', '/publish', {
        channel: 'storesChanged',
        school: seeded.school.id,
        stores: [marker],
      });
      const heard = (who: keyof typeof live) => {
        const notices = live[who].messages
          .filter((m) => m.type === 'next')
          .map((m) => m.payload.data.storesChanged.stores as string[]);
        return notices;
      };
      await vi.waitFor(() => {
        for (const who of Object.keys(live) as (keyof typeof live)[])
          expect(heard(who).at(-1)).toEqual([marker]);
      });
      const got = Object.fromEntries(
        (Object.keys(live) as (keyof typeof live)[]).map((who) => {
          const all = heard(who);
          // This round's: after the previous marker, before this one.
          const from = all.findIndex((n) => n[0] === `marker-${round - 1}`) + 1;
          return [who, all.slice(from, -1)];
        }),
      );
      return got as Record<keyof typeof live, string[][]>;
    };
    const close = () => Object.values(live).forEach((l) => l.close());
    return { send, close, windows };
  }

  it('asks each computer a burst reaches to pull once, and no other', async () => {
    const seeded = await school(s.client);
    const net = await computers(seeded);
    const tess = { token: seeded.teachers[0].token, auth: { id: TESS, type: 'teacher' } };
    const admin = { token: seeded.school.token, auth: { id: seeded.school.id, type: 'admin' } };
    try {
      // Tess marks her section in four pushes; the administrator adds a club meanwhile.
      for (let i = 0; i < 4; i++) await mark(s.client, tess.token, tess.auth, IN_A, SEC_A);
      const club = await push(s.client, 'SyncClub', admin.token, admin.auth, 'clubs', [
        { changeId: changeId(), tempId: 'club-1', operation: 'create', data: { name: 'Chess' } },
      ]);
      expect(club.conflicts).toEqual([]);
      expect(await net.send()).toEqual({
        tess: [['attendance']],
        uche: [],
        admin: [['attendance', 'clubs']],
      });

      // The administrator marks Uche's student: Uche's computer and her own, not Tess's.
      await mark(s.client, admin.token, admin.auth, IN_B, SEC_B);
      expect(await net.send()).toEqual({
        tess: [],
        uche: [['attendance']],
        admin: [['attendance']],
      });
    } finally {
      net.close();
    }
  });

  it('tells every computer that pulls a store of a change made outside a request', async () => {
    const seeded = await school(s.client);
    const net = await computers(seeded);
    try {
      // A seed's writes belong to no request, so its notice cannot be cut to who they reach.
      await s.client.control('POST', '/seed', {
        schoolId: seeded.school.id,
        records: {
          students: [{ firstName: 'Ada', lastName: 'Eze', studentId: 'JS1-003', class: SEC_B }],
        },
      });
      expect(await net.send()).toEqual({
        tess: [['students']],
        uche: [['students']],
        admin: [['students']],
      });
    } finally {
      net.close();
    }
  });
});
