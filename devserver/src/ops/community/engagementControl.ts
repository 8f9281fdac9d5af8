import type { App } from '../../appTypes.js';
import type { Json, RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { currentTermId } from '../students/studentPage.js';
import { trimmedText } from '../platform/input.js';
import { ACTIONS, DAY, memberOf, STORES } from './engagementRecords.js';
import { requestOut } from './prizeShop.js';

type Input = Record<string, unknown>;

/** What the students' app records, as test control says it happened. */
export const engagementControlRoutes: Record<string, (app: App, body: Input) => unknown> = {
  'POST /engagement/member': (app, body) => {
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!student || student.deleted || !student.school)
      throw new Error('Give an existing studentId.');
    const fields: RecordData = { student: student.id };
    if (body.xp !== undefined) fields.xp = Number(body.xp) || 0;
    if (body.coins !== undefined) fields.coins = Number(body.coins) || 0;
    if (body.level !== undefined) fields.level = Number(body.level) || 1;
    if (body.lostStreak !== undefined) fields.lostStreak = body.lostStreak === true;
    if (body.lastActiveDay !== undefined)
      fields.lastActiveDay = body.lastActiveDay === null ? null : trimmedText(body.lastActiveDay);
    const member = memberOf({ app }, student.school, student.id);
    const saved = member
      ? app.writer.update(member, fields)
      : app.writer.create(STORES.members, student.school, fields);
    return { member: saved.data };
  },
  // One thing a student did in the app (an activity of the challenge list), on a day, with the
  // points it earned; `count` says how many times when more than once.
  'POST /engagement/activity': (app, body) => {
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!student || student.deleted || !student.school)
      throw new Error('Give an existing studentId.');
    const action = trimmedText(body.action);
    if (!ACTIONS.includes(action)) throw new Error(`action is one of ${ACTIONS.join(', ')}.`);
    const day = body.day === undefined ? schoolToday(app, student.school) : trimmedText(body.day);
    if (!DAY.test(day)) throw new Error('day is a day (YYYY-MM-DD).');
    const count = body.count === undefined ? 1 : Number(body.count);
    const xp = body.xp === undefined ? 0 : Number(body.xp);
    if (!Number.isInteger(count) || count < 1) throw new Error('count is a whole number from 1.');
    if (!Number.isInteger(xp) || xp < 0) throw new Error('xp is a whole number from 0.');
    const saved = app.writer.create(STORES.activities, student.school, {
      student: student.id,
      action,
      day,
      count,
      xp,
    });
    return { activity: saved.data };
  },
  // A self-quiz a student took in the app, which the class's teacher then reads.
  'POST /engagement/self-quiz': (app, body) => {
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!student || student.deleted || !student.school)
      throw new Error('Give an existing studentId.');
    const total = Number(body.totalQuestions);
    const score = Number(body.score);
    if (!Number.isInteger(total) || total < 1) throw new Error('totalQuestions is 1 or more.');
    if (!Number.isInteger(score) || score < 0 || score > total)
      throw new Error('score is a whole number from 0 to totalQuestions.');
    const saved = app.writer.create('self_quiz_attempts', student.school, {
      student: student.id,
      classSection: idOf(student.data.class),
      subject: trimmedText(body.subject) || null,
      term: trimmedText(body.term) || null,
      weekNumber: body.weekNumber === undefined ? null : Number(body.weekNumber),
      source: 'MANUAL',
      status: 'COMPLETED',
      score,
      totalQuestions: total,
      questions: [],
      completedAt:
        typeof body.completedAt === 'string' ? body.completedAt : serverNow(app).toISOString(),
    });
    return { attempt: saved.data };
  },
  'POST /engagement/prize-request': (app, body) => {
    const prize = app.records.get(STORES.prizes, trimmedText(body.prizeId));
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!prize || prize.deleted || !student || student.school !== prize.school)
      throw new Error('Give an existing prizeId and a studentId of its school.');
    const saved = app.writer.create(STORES.requests, prize.school!, {
      prize: prize.id,
      student: student.id,
      title: prize.data.title,
      cost: prize.data.cost,
      status: 'PENDING',
      note: null,
      handledAt: null,
    });
    return { request: requestOut({ app }, saved.data) };
  },
  'POST /engagement/house-points': (app, body) => {
    const school = app.records.get('schools', trimmedText(body.schoolId));
    if (!school) throw new Error('Give an existing schoolId.');
    const saved = app.writer.create('house_point_awards', school.id, {
      house: trimmedText(body.houseId),
      amount: Number(body.amount) || 0,
      reason: trimmedText(body.reason) || null,
      source: trimmedText(body.source) || 'MANUAL',
      // Points of an earlier term are seeded with that term's id.
      term: body.term === undefined ? currentTermId(app, school.id) : (body.term as Json),
    });
    return { entry: saved.data };
  },
};
