import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { GATE_SCANS, SMS_MESSAGES } from '../attendance/attendanceReports.js';
import { LEARNING_CONTENT } from '../lessons/learningContent.js';
import { STUDENT_ACTIVITIES } from '../community/engagementRecords.js';
import { challengeOut } from '../community/schoolChallenges.js';
import { housesOf } from '../community/schoolHouses.js';
import { MEETS } from '../community/sportsMeetRecord.js';
import { meetHouseTotals } from '../community/sportsMeetView.js';
import { SOCIAL_POSTS } from '../community/social.js';
import { SUBMISSIONS } from '../website/websiteInbox.js';
import { refId } from '../staff/staffRecords.js';
import { trimmedText } from '../platform/input.js';
import { SERVER_ANALYTICS_SECTIONS } from '@tvh/common/config/serverAnalytics';
import { inWindow, type Window } from './analyticsWindow.js';
import { count, dateText, MOST_DETAIL_ROWS, percentText, rateOf, sentence } from './sectionText.js';

// The five analytics sections only the server can give, worked out on each read from the
// records it holds (gate scans, texts, the students' app, sports meets, parents and the
// website). Each record counts when its term, else its day, falls in the page's filter; the
// rules per figure are listed in devserver/README.md.

type Section = RecordData;
type Row = Record<string, Json>;

const ACTIVITY_LABELS: Record<string, string> = {
  BOOK_COMPLETED: 'Books finished',
  READ_ALONG_COMPLETED: 'Read-alongs finished',
  CONTENT_VIEWED: 'Facts, pictures or videos explored',
  WORD_LOOKUP: 'Words looked up',
  SELF_QUIZ_SUBMITTED: 'Self-quizzes taken',
  ASSIGNMENT_SUBMITTED: 'Assignments handed in on time',
  WORD_OF_THE_DAY: 'Word of the Day played',
  QUIZ_RUSH: 'Quiz Rush rounds played',
  FLASHCARDS: 'Flashcard decks finished',
  WORD_SCRAMBLE: 'Word Scramble rounds played',
  FACT_OR_FICTION: 'Fact or Fiction rounds played',
  BOSS_BATTLE: 'Boss battles fought',
  DAILY_PUZZLE: 'Daily Puzzles played',
};

function section(
  key: string,
  note: string,
  parts: { tiles: Json[]; bests?: Json[]; charts?: Json[]; details?: Json[] },
): Section {
  return {
    __typename: 'AnalyticsSection',
    key,
    title: SERVER_ANALYTICS_SECTIONS.find((s) => s.key === key)?.title ?? key,
    note,
    tiles: parts.tiles,
    bests: parts.bests ?? [],
    charts: parts.charts ?? [],
    details: parts.details ?? [],
  };
}

const toned = (n: number, tone: string) => (n > 0 ? { tone } : {});
const cut = (rows: Row[]) => rows.slice(0, MOST_DETAIL_ROWS) as Json[];

/** Counts by key, largest first. */
function tally<T>(items: T[], keyOf: (item: T) => string, weight: (item: T) => number = () => 1) {
  const out = new Map<string, number>();
  for (const item of items) out.set(keyOf(item), (out.get(keyOf(item)) ?? 0) + weight(item));
  return [...out].sort((a, b) => b[1] - a[1]);
}

function names(app: App) {
  const cache = new Map<string, string>();
  return (id: string | null) => {
    if (!id) return 'Unknown student';
    if (!cache.has(id)) {
      const rec = app.records.get('students', id);
      const name = [trimmedText(rec?.data.firstName), trimmedText(rec?.data.lastName)]
        .filter(Boolean)
        .join(' ');
      cache.set(id, name || 'Unknown student');
    }
    return cache.get(id)!;
  };
}

const within = (app: App, school: string, store: string, w: Window, dateField: string) =>
  app.records.list(store, { school }).filter((r) => inWindow(w, r.data.term, r.data[dateField]));

// ---- gate scans and absence texts ---------------------------------------------------------------

function gate(app: App, school: string, w: Window): Section {
  const nameOf = names(app);
  const scans = within(app, school, GATE_SCANS, w, 'scannedAt').sort((a, b) =>
    String(b.data.scannedAt).localeCompare(String(a.data.scannedAt)),
  );
  const texts = within(app, school, SMS_MESSAGES, w, 'createdAt').sort((a, b) =>
    String(b.data.createdAt).localeCompare(String(a.data.createdAt)),
  );
  const late = scans.filter((s) => s.data.late === true);
  const failed = texts.filter((t) => trimmedText(t.data.status).toUpperCase() === 'FAILED');
  const absence = texts.filter(
    (t) => trimmedText(t.data.kind).toUpperCase() === 'ABSENCE' && !failed.includes(t),
  );
  const students = new Set(scans.map((s) => refId(s.data.student)));
  const byDay = tally(scans, (s) => String(s.data.scannedAt).slice(0, 10))
    .sort((a, b) => a[0].localeCompare(b[0]))
    .slice(-14);
  const [latest] = tally(late, (s) => refId(s.data.student) ?? '');
  return section('gate', 'Card scans at the gate and the texts sent to parents.', {
    tiles: [
      { label: 'Gate scans', value: count(scans.length), detail: 'scans' },
      { label: 'Students scanned', value: count(students.size) },
      { label: 'Late arrivals', value: count(late.length), ...toned(late.length, 'amber') },
      { label: 'Absence texts sent', value: count(absence.length), detail: 'texts' },
      { label: 'Texts not delivered', value: count(failed.length), ...toned(failed.length, 'red') },
      {
        label: 'Text units used',
        value: count(texts.reduce((sum, t) => sum + (Number(t.data.units) || 0), 0)),
      },
    ],
    bests: latest
      ? [
          {
            label: 'Most late arrivals',
            name: nameOf(latest[0]),
            value: count(latest[1]),
            tone: 'worst',
            studentId: latest[0],
          },
        ]
      : [],
    charts: byDay.length
      ? [
          {
            type: 'bar',
            title: 'Scans by day',
            labels: byDay.map(([day]) => dateText(day)),
            series: [{ label: 'Scans', data: byDay.map(([, n]) => n) }],
          },
        ]
      : [],
    details: [
      {
        key: 'scans',
        title: 'Gate scans',
        columns: [
          { key: 'student', label: 'Student' },
          { key: 'date', label: 'Date' },
          { key: 'time', label: 'Time' },
          { key: 'direction', label: 'Direction' },
          { key: 'late', label: 'Late' },
        ],
        rows: cut(
          scans.map((s) => ({
            student: nameOf(refId(s.data.student)),
            date: dateText(s.data.scannedAt),
            time: String(s.data.scannedAt ?? '').slice(11, 16) || '—',
            direction: s.data.direction === 'OUT' ? 'Out' : 'In',
            late: s.data.late === true ? 'Yes' : 'No',
            ...(refId(s.data.student) ? { studentId: refId(s.data.student) } : {}),
          })),
        ),
      },
      {
        key: 'texts',
        title: 'Texts sent',
        columns: [
          { key: 'student', label: 'Student' },
          { key: 'to', label: 'To' },
          { key: 'kind', label: 'Kind' },
          { key: 'status', label: 'Status' },
          { key: 'date', label: 'Sent' },
        ],
        rows: cut(
          texts.map((t) => ({
            student: trimmedText(t.data.studentName) || '—',
            to: trimmedText(t.data.to) || '—',
            kind: sentence(t.data.kind),
            status: sentence(t.data.status),
            date: dateText(t.data.createdAt),
          })),
        ),
      },
    ],
  });
}

// ---- Learning Centre and self-quizzes ----------------------------------------------------------

function learning(app: App, school: string, w: Window): Section {
  const nameOf = names(app);
  // The school's library is counted whole: content stays in use from term to term.
  const content = app.records.list(LEARNING_CONTENT, { school });
  const published = content.filter((c) => c.data.isPublished === true);
  const waiting = content.filter(
    (c) => c.data.isPublished !== true && c.data.reviewStatus === 'PENDING',
  );
  const quizzes = within(app, school, 'self_quiz_attempts', w, 'completedAt').sort((a, b) =>
    String(b.data.completedAt).localeCompare(String(a.data.completedAt)),
  );
  const scoreOf = (q: StoredRecord) =>
    rateOf(Number(q.data.score) || 0, Number(q.data.totalQuestions) || 0);
  const scored = quizzes.map(scoreOf).filter((r): r is number => r !== null);
  const average = scored.length
    ? Math.round((10 * scored.reduce((a, b) => a + b, 0)) / scored.length) / 10
    : null;
  const reading = within(app, school, STUDENT_ACTIVITIES, w, 'day').filter((a) =>
    ['BOOK_COMPLETED', 'READ_ALONG_COMPLETED'].includes(String(a.data.action)),
  );
  const byType = tally(published, (c) => sentence(c.data.type));
  return section(
    'learning',
    'Your school’s reading and viewing material, and the self-quizzes students took.',
    {
      tiles: [
        { label: 'Published content', value: count(published.length) },
        {
          label: 'Waiting for review',
          value: count(waiting.length),
          ...toned(waiting.length, 'amber'),
        },
        { label: 'Self-quizzes taken', value: count(quizzes.length), detail: 'quizzes' },
        { label: 'Average self-quiz score', value: percentText(average) },
        {
          label: 'Books finished',
          value: count(reading.reduce((sum, a) => sum + (Number(a.data.count) || 0), 0)),
        },
      ],
      charts: byType.length
        ? [
            {
              type: 'doughnut',
              title: 'Published content by type',
              labels: byType.map(([type]) => type),
              series: [{ label: 'Items', data: byType.map(([, n]) => n) }],
            },
          ]
        : [],
      details: [
        {
          key: 'quizzes',
          title: 'Self-quizzes taken',
          columns: [
            { key: 'student', label: 'Student' },
            { key: 'date', label: 'Taken' },
            { key: 'score', label: 'Score', align: 'right' },
          ],
          rows: cut(
            quizzes.map((q) => {
              const student = refId(q.data.student);
              return {
                student: nameOf(student),
                date: dateText(q.data.completedAt),
                score: percentText(scoreOf(q)),
                ...(student ? { studentId: student } : {}),
              };
            }),
          ),
        },
      ],
    },
  );
}

// ---- student points and games -------------------------------------------------------------------

/** A challenge counts when any of its days falls in the filter. */
function challengeInWindow(w: Window, c: RecordData): boolean {
  if (!w.termIds) return true;
  if (!w.from || !w.to) return false;
  return String(c.startDay) <= w.to && String(c.endDay) >= w.from;
}

function points(app: App, school: string, w: Window): Section {
  const nameOf = names(app);
  const done = within(app, school, STUDENT_ACTIVITIES, w, 'day');
  const times = (a: StoredRecord) => Number(a.data.count) || 0;
  const xp = (a: StoredRecord) => Number(a.data.xp) || 0;
  const byStudent = tally(done, (a) => refId(a.data.student) ?? '', xp);
  const timesOf = new Map(tally(done, (a) => refId(a.data.student) ?? '', times));
  const challenges = app.records
    .list('school_challenges', { school })
    .filter((c) => challengeInWindow(w, c.data))
    .map((c) => challengeOut(app, school, c.data));
  const housePoints = within(app, school, 'house_point_awards', w, 'createdAt');
  const requests = within(app, school, 'prize_requests', w, 'createdAt');
  const byAction = tally(done, (a) => String(a.data.action), times);
  const [top] = byStudent;
  return section(
    'points',
    'What students did in their app, their challenges, house points and prizes.',
    {
      tiles: [
        { label: 'Activities', value: count(done.reduce((sum, a) => sum + times(a), 0)) },
        { label: 'XP earned', value: count(done.reduce((sum, a) => sum + xp(a), 0)) },
        { label: 'Students taking part', value: count(byStudent.length), detail: 'students' },
        {
          label: 'Challenges finished',
          value: count(challenges.reduce((sum, c) => sum + c.completions, 0)),
          hint: 'Students who finished a challenge',
        },
        {
          label: 'House points given',
          value: count(housePoints.reduce((sum, p) => sum + (Number(p.data.amount) || 0), 0)),
        },
        { label: 'Prize requests', value: count(requests.length) },
      ],
      bests:
        top && top[1] > 0
          ? [
              {
                label: 'Most XP',
                name: nameOf(top[0]),
                value: `${count(top[1])} XP`,
                tone: 'best',
                studentId: top[0],
              },
            ]
          : [],
      charts: byAction.length
        ? [
            {
              type: 'bar',
              title: 'Activities',
              labels: byAction.map(([action]) => ACTIVITY_LABELS[action] ?? sentence(action)),
              series: [{ label: 'Times', data: byAction.map(([, n]) => n) }],
            },
          ]
        : [],
      details: [
        {
          key: 'students',
          title: 'Students taking part',
          columns: [
            { key: 'student', label: 'Student' },
            { key: 'activities', label: 'Activities', align: 'right' },
            { key: 'xp', label: 'XP', align: 'right' },
          ],
          rows: cut(
            byStudent.map(([id, earned]) => ({
              student: nameOf(id),
              activities: count(timesOf.get(id) ?? 0),
              xp: count(earned),
              studentId: id,
            })),
          ),
        },
      ],
    },
  );
}

// ---- interhouse sports ---------------------------------------------------------------------------

function sports(app: App, school: string, w: Window): Section {
  const meets = within(app, school, MEETS, w, 'startDate').sort((a, b) =>
    String(b.data.startDate).localeCompare(String(a.data.startDate)),
  );
  const schoolRec = app.records.get('schools', school);
  const houseName = new Map(
    (schoolRec ? housesOf(schoolRec) : []).map((h) => [String(h.id), trimmedText(h.name)]),
  );
  const events = meets.flatMap((m) =>
    (Array.isArray(m.data.events) ? m.data.events : []).map((e) => (e ?? {}) as RecordData),
  );
  const medals = events
    .filter((e) => e.status !== 'CANCELLED')
    .flatMap((e) => (Array.isArray(e.results) ? e.results : []) as RecordData[])
    .filter((r) => [1, 2, 3].includes(Number(r.position))).length;
  const totals = new Map<string, number>();
  const leaders = new Map<string, string>();
  for (const m of meets) {
    const meetTotals = [...meetHouseTotals(app, m)].sort((a, b) => b[1] - a[1]);
    for (const [house, pts] of meetTotals) totals.set(house, (totals.get(house) ?? 0) + pts);
    const lead = meetTotals.find(([, pts]) => pts > 0);
    if (lead) leaders.set(m.id, houseName.get(lead[0]) ?? 'A house');
  }
  const ranked = [...totals].sort((a, b) => b[1] - a[1]);
  const athletes = meets.reduce(
    (sum, m) => sum + (Array.isArray(m.data.athletes) ? m.data.athletes.length : 0),
    0,
  );
  return section(
    'sports',
    'Sports meets in this filter, their events, athletes and house points.',
    {
      tiles: [
        { label: 'Meets', value: count(meets.length), detail: 'meets' },
        { label: 'Events', value: count(events.length) },
        {
          label: 'Events completed',
          value: count(events.filter((e) => e.status === 'COMPLETED').length),
        },
        { label: 'Athletes', value: count(athletes) },
        { label: 'Medals won', value: count(medals) },
      ],
      bests:
        ranked.length && ranked[0][1] > 0
          ? [
              {
                label: 'Leading house',
                name: houseName.get(ranked[0][0]) ?? 'A house',
                value: `${count(ranked[0][1])} pts`,
                tone: 'best',
              },
            ]
          : [],
      charts: ranked.length
        ? [
            {
              type: 'bar',
              title: 'House points',
              labels: ranked.map(([h]) => houseName.get(h) ?? 'A house'),
              series: [{ label: 'Points', data: ranked.map(([, n]) => n) }],
            },
          ]
        : [],
      details: [
        {
          key: 'meets',
          title: 'Sports meets',
          columns: [
            { key: 'meet', label: 'Meet' },
            { key: 'date', label: 'Starts' },
            { key: 'status', label: 'Status' },
            { key: 'events', label: 'Events', align: 'right' },
            { key: 'leading', label: 'Leading house' },
          ],
          rows: cut(
            meets.map((m) => ({
              meet: trimmedText(m.data.name) || 'Meet',
              date: dateText(m.data.startDate),
              status: sentence(m.data.status),
              events: count(Array.isArray(m.data.events) ? m.data.events.length : 0),
              leading: leaders.get(m.id) ?? '—',
            })),
          ),
        },
      ],
    },
  );
}

// ---- parents, website and social ------------------------------------------------------------------

function family(app: App, school: string, w: Window): Section {
  // Accounts and links are counted as they stand; enquiries and posts by when they came.
  const parents = app.records.list('parents', { school });
  const links = app.records.list('parent_student_links', { school });
  const linked = new Set(
    links.filter((l) => l.data.status === 'VERIFIED').map((l) => refId(l.data.parent)),
  );
  const waiting = links.filter((l) => l.data.status === 'PENDING').length;
  const enquiries = within(app, school, SUBMISSIONS, w, 'createdAt').sort((a, b) =>
    String(b.data.createdAt).localeCompare(String(a.data.createdAt)),
  );
  const unanswered = enquiries.filter((e) => e.data.status === 'NEW').length;
  const posts = app.records
    .list(SOCIAL_POSTS, { school })
    .filter((p) => p.data.isPublished === true && inWindow(w, null, p.data.publishedAt));
  const byKind = tally(enquiries, (e) => sentence(e.data.type));
  return section(
    'family',
    'Parent accounts and links, enquiries from your website and the posts you published.',
    {
      tiles: [
        { label: 'Parent accounts', value: count(parents.length) },
        { label: 'Parents linked to a child', value: count(linked.size) },
        { label: 'Link requests waiting', value: count(waiting), ...toned(waiting, 'amber') },
        { label: 'Website enquiries', value: count(enquiries.length), detail: 'enquiries' },
        {
          label: 'Enquiries not answered',
          value: count(unanswered),
          ...toned(unanswered, 'amber'),
        },
        { label: 'Posts published', value: count(posts.length) },
      ],
      charts: byKind.length
        ? [
            {
              type: 'doughnut',
              title: 'Website enquiries by kind',
              labels: byKind.map(([kind]) => kind),
              series: [{ label: 'Enquiries', data: byKind.map(([, n]) => n) }],
            },
          ]
        : [],
      details: [
        {
          key: 'enquiries',
          title: 'Website enquiries',
          columns: [
            { key: 'name', label: 'From' },
            { key: 'kind', label: 'Kind' },
            { key: 'date', label: 'Received' },
            { key: 'status', label: 'Status' },
          ],
          rows: cut(
            enquiries.map((e) => ({
              name: trimmedText(e.data.name) || '—',
              kind: sentence(e.data.type),
              date: dateText(e.data.createdAt),
              status: sentence(e.data.status),
            })),
          ),
        },
      ],
    },
  );
}

/** The five sections in page order. */
export function schoolSections(app: App, school: string, w: Window): Section[] {
  return [gate, learning, points, sports, family].map((build) => build(app, school, w));
}
