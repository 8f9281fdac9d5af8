import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json } from '../../records.js';
import { sectionLabel } from '../timetables/classTimetables.js';
import { type Row, rowsOf } from './sportsScoring.js';
import { trimmedText } from '../platform/input.js';
import { limited, oneOf, required } from './sportsValues.js';
import { operator } from './sportsAccess.js';
import {
  eventsOf,
  holdsEvent,
  meetHolding,
  meetHouses,
  ownMeet,
  schoolHouses,
  withEvent,
  writeMeet,
} from './sportsMeetRecord.js';

// A sports meet's athletes (the school's students and invited guests) and their entries in
// the events.

type Input = Record<string, unknown>;

const GENDERS = ['MALE', 'FEMALE'];

function searchStudents(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const search = trimmedText(args.search).toLowerCase();
  if (search.length < 2) return [];
  const houses = schoolHouses(ctx.app, claims.school);
  const added = new Set(
    rowsOf(rec.data.athletes)
      .map((a) => trimmedText(a.studentId))
      .filter(Boolean),
  );
  return ctx.app.records
    .list('students', { school: claims.school })
    .filter((s) => !s.deleted && ['', 'ACTIVE'].includes(trimmedText(s.data.status).toUpperCase()))
    .filter((s) =>
      [
        s.data.firstName,
        s.data.lastName,
        s.data.studentId,
        `${trimmedText(s.data.firstName)} ${trimmedText(s.data.lastName)}`,
      ]
        .map((v) => trimmedText(v).toLowerCase())
        .some((v) => v.includes(search)),
    )
    .slice(0, 20)
    .map((s) => {
      const gender = trimmedText(s.data.gender ?? s.data.sex).toUpperCase();
      const house = trimmedText(s.data.house).toLowerCase();
      return {
        __typename: 'SportsStudentOption',
        id: s.id,
        studentId: trimmedText(s.data.studentId),
        firstName: trimmedText(s.data.firstName),
        lastName: trimmedText(s.data.lastName),
        gender: GENDERS.includes(gender) ? gender : null,
        classLabel: sectionLabel(ctx.app, trimmedText(s.data.class)) || null,
        alreadyAdded: added.has(s.id),
        house: (house && houses.find((h) => trimmedText(h.name).toLowerCase() === house)) || null,
      };
    });
}

function addAthlete(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const input = (args.input ?? {}) as Input;
  const athletes = rowsOf(rec.data.athletes);
  const meetHouseIds = meetHouses(ctx.app, rec).map((h) => String(h.id));
  const houseId = trimmedText(input.houseId) || null;
  if (houseId && !meetHouseIds.includes(houseId)) throw badInput('That house is not in this meet.');
  let athlete: Row;
  const studentKey = trimmedText(input.studentId);
  if (studentKey) {
    const student = ctx.app.records.get('students', studentKey);
    if (!student || student.deleted || student.school !== claims.school)
      throw notFound('Student not found.');
    if (athletes.some((a) => a.studentId === student.id))
      throw badInput('This student is already an athlete in this meet.');
    if (!houseId) throw badInput('Choose the house this student competes for.');
    const gender = trimmedText(
      input.gender ?? student.data.gender ?? student.data.sex,
    ).toUpperCase();
    if (!GENDERS.includes(gender)) throw badInput("Choose this student's gender.");
    athlete = {
      studentId: student.id,
      firstName: trimmedText(student.data.firstName),
      lastName: trimmedText(student.data.lastName),
      gender,
      guestSchool: null,
    };
  } else {
    const guestSchool = limited(input.guestSchool, 120, 'The invited school') || null;
    if (!houseId && !guestSchool) throw badInput('Say which school a guest comes from.');
    athlete = {
      studentId: null,
      firstName: required(input.firstName, 60, 'The first name'),
      lastName: required(input.lastName, 60, 'The last name'),
      gender: oneOf(input.gender, GENDERS, 'The gender'),
      guestSchool: houseId ? null : guestSchool,
    };
  }
  const bib = Number(rec.data.nextBib) || athletes.length + 1;
  const saved = { id: newId(), ...athlete, house: houseId, bibNumber: bib };
  writeMeet(ctx, rec, { athletes: [...athletes, saved] as Json, nextBib: bib + 1 }, 'ATHLETE');
  return { id: saved.id, name: `${athlete.firstName} ${athlete.lastName}` };
}

function removeAthlete(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, (m) =>
    rowsOf(m.athletes).some((a) => a.id === id),
  );
  const events = eventsOf(rec).map((e) => {
    const gone = new Set(
      rowsOf(e.entries)
        .filter((x) => x.athleteId === id)
        .map((x) => x.id),
    );
    return {
      ...e,
      entries: rowsOf(e.entries).filter((x) => !gone.has(x.id)),
      results: rowsOf(e.results).filter((r) => !gone.has(r.entryId)),
    };
  });
  const athletes = rowsOf(rec.data.athletes).filter((a) => a.id !== id);
  writeMeet(ctx, rec, { athletes: athletes as Json, events: events as Json }, 'ATHLETE');
  return { id };
}

function addEntry(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const eventId = trimmedText(args.eventId);
  const rec = meetHolding(ctx, claims.school, eventId, holdsEvent(eventId));
  const event = eventsOf(rec).find((e) => e.id === eventId)!;
  const athletes = rowsOf(rec.data.athletes);
  const athlete = athletes.find((a) => a.id === trimmedText(args.athleteId));
  if (!athlete) throw notFound('Athlete not found in this meet.');
  const entries = rowsOf(event.entries);
  if (entries.some((e) => e.athleteId === athlete.id))
    throw badInput('This athlete is already entered in the event.');
  if ((event.gender === 'MALE' || event.gender === 'FEMALE') && athlete.gender !== event.gender)
    throw badInput('This event is not for this athlete.');
  if (athlete.house) {
    const houseOf = new Map(athletes.map((a) => [a.id, a.house]));
    const already = entries.filter((e) => houseOf.get(e.athleteId) === athlete.house).length;
    if (already >= Number(event.maxParticipantsPerHouse))
      throw badInput('This house already has as many athletes as the event allows.');
  }
  const entry = { id: newId(), athleteId: athlete.id, heatId: null, lane: null };
  const events = withEvent(rec, eventId, (e) => ({ ...e, entries: [...entries, entry] }));
  writeMeet(ctx, rec, { events }, 'ENTRY', eventId);
  return { id: entry.id };
}

const holdsEntry = (id: string) => (m: Row) =>
  rowsOf(m.events).some((e) => rowsOf(e.entries).some((x) => x.id === id));

function removeEntry(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsEntry(id));
  const event = eventsOf(rec).find((e) => rowsOf(e.entries).some((x) => x.id === id))!;
  const events = withEvent(rec, String(event.id), (e) => ({
    ...e,
    entries: rowsOf(e.entries).filter((x) => x.id !== id),
    results: rowsOf(e.results).filter((r) => r.entryId !== id),
  }));
  writeMeet(ctx, rec, { events }, 'ENTRY', String(event.id));
  return { id };
}

export const sportsAthleteFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    sportsStudentOptions: { type: 'SportsStudentOption', resolve: searchStudents },
  },
  mutation: {
    addSportsAthlete: { type: 'SportsAthlete', resolve: addAthlete },
    removeSportsAthlete: { type: 'SportsAthlete', resolve: removeAthlete },
    addSportsEntry: { type: 'SportsEntry', resolve: addEntry },
    removeSportsEntry: { type: 'SportsEntry', resolve: removeEntry },
  },
};
