import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { updateCheckInSettings } from '../attendance/lessonCheckIn.js';
import { objectInput, trimmedText } from '../platform/input.js';

type Input = Record<string, unknown>;

/** Progress of a setup step, told to the school's room as the wizard waits. */
function progress(app: App, school: string, event: string, stage: string, value: number) {
  app.emitToRoom(`school:${school}`, event, { stage, progress: value, error: null });
}

function ownSchool(ctx: RequestCtx, input: Input): { claims: TokenClaims; school: StoredRecord } {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, input.id);
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  return { claims, school };
}

function flagged(school: StoredRecord, flag: string): RecordData {
  return { ...objectInput(school.data.accountSetup), [flag]: true } as RecordData;
}

/** A step that stores one or more sections of the school record and sets its flag. */
function sectionStep(
  event: string,
  flag: string,
  sections: string[],
  required: string[] = sections,
) {
  return (args: Input, ctx: RequestCtx) => {
    const input = objectInput(args.input);
    const { claims, school } = ownSchool(ctx, input);
    const missing = required.filter((s) => input[s] === undefined || input[s] === null);
    if (missing.length) throw badInput(`Send ${missing.join(' and ')}.`);
    progress(ctx.app, claims.school, event, 'Saving', 10);
    const patch: RecordData = { accountSetup: flagged(school, flag) };
    for (const s of sections) if (input[s] !== undefined) patch[s] = input[s] as Json;
    const saved = ctx.app.writer.update(school, patch);
    progress(ctx.app, claims.school, event, 'Done', 100);
    ctx.app.writer.notify(claims.school, ['school', 'schools']);
    return saved.data;
  };
}

function basicSetup(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, school } = ownSchool(ctx, input);
  const event = 'basic setup progress';
  const address = objectInput(input.address);
  if (
    trimmedText(address.street).length < 6 ||
    ['city', 'state', 'country'].some((k) => trimmedText(address[k]).length < 3)
  )
    throw badInput('Please fill all fields for address');
  progress(ctx.app, claims.school, event, 'Saving', 10);
  const patch: RecordData = {
    accountSetup: flagged(school, 'basicSetupCompleted'),
    address: address as RecordData,
    branding: {
      ...objectInput(school.data.branding),
      ...objectInput(input.branding),
    } as RecordData,
  };
  if (typeof input.phone === 'string') patch.phone = input.phone;
  if (trimmedText(input.name)) patch.name = trimmedText(input.name);
  const saved = ctx.app.writer.update(school, patch);
  progress(ctx.app, claims.school, event, 'Done', 100);
  ctx.app.writer.notify(claims.school, ['school', 'schools']);
  return saved.data;
}

/**
 * The subjects a new school starts with, taught at every level, so timetables, grades and
 * assignments have something to work with before the school adds its own:
 * [name, category, type].
 */
export const STARTER_SUBJECTS: ReadonlyArray<readonly [string, string, string]> = [
  ['Mathematics', 'CORE', 'GENERAL'],
  ['English Language', 'CORE', 'GENERAL'],
  ['Basic Science', 'CORE', 'SCIENCE'],
  ['Social Studies', 'CORE', 'ARTS'],
  ['Computer Studies', 'ELECTIVE', 'TECHNICAL'],
  ['Physical Education', 'EXTRACURRICULAR', 'GENERAL'],
];

/** Creates the first session with its terms, CASS components, classes and one section per class. */
function sessionSetup(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, school } = ownSchool(ctx, input);
  const app = ctx.app;
  const id = claims.school;
  const event = 'session setup progress';
  const system = objectInput(input.system);
  const session = objectInput(input.session);
  const term = objectInput(input.term);
  const termNames = (Array.isArray(system.terms) ? system.terms : []).map(String);
  const classNames = (Array.isArray(system.classes) ? system.classes : []).map(String);
  const cassNames = (Array.isArray(system.cass) ? system.cass : []).map(String);
  const cassWeights = Array.isArray(system.cassPercentages) ? system.cassPercentages : [];
  if (!trimmedText(system.system) || termNames.length === 0 || classNames.length === 0)
    throw badInput('The education system needs a name, terms and classes.');
  const year = Number(session.year);
  const current = Number(session.currentTerm ?? 0);
  if (
    !Number.isInteger(year) ||
    !Number.isInteger(current) ||
    current < 0 ||
    current >= termNames.length
  )
    throw badInput('Please set session year and current term');
  if (objectInput(school.data.accountSetup).sessionSetupCompleted === true)
    throw badInput('The session is already set up; use Session Management instead.');

  progress(app, id, event, 'Saving', 5);
  const sessionRec = app.writer.create('sessions', id, {
    year,
    currentTerm: current,
    isActive: true,
    description: '',
  });
  const terms = termNames.map((name, i) =>
    app.writer.create('terms', id, {
      name,
      session: sessionRec.id,
      start: i === current ? ((term.start ?? null) as Json) : null,
      end: i === current ? ((term.end ?? null) as Json) : null,
    }),
  );
  progress(app, id, event, 'Creating terms', 30);
  // A term lists its components' ids, so reads of the session answer them whole.
  for (const t of terms) {
    const cass = cassNames.map(
      (name, i) =>
        app.writer.create('cass', id, {
          name,
          percentage: Number(cassWeights[i] ?? 0),
          dueDate: null,
          term: t.id,
        }).id,
    );
    app.writer.update(t, { cass, holidays: [] });
  }
  const savedSession = app.writer.update(sessionRec, { terms: terms.map((t) => t.id) });
  progress(app, id, event, 'Creating classes', 60);
  const categoryOf = (name: string) =>
    (Array.isArray(system.categories) ? system.categories : [])
      .map(objectInput)
      .find((c) => Array.isArray(c.classes) && c.classes.map(String).includes(name))?.name ?? null;
  const classes = classNames.map((name, classNum) => {
    const cls = app.writer.create('classes', id, {
      name,
      classNum,
      category: (categoryOf(name) ?? null) as Json,
      status: 'ACTIVE',
      year,
    });
    const section = app.writer.create('class_sections', id, { class: cls.id, section: 'A' });
    return { id: cls.id, name, class: name, sections: [{ id: section.id, section: 'A' }] };
  });
  progress(app, id, event, 'Creating subjects', 80);
  const subjects = STARTER_SUBJECTS.map(
    ([name, category, type]) => app.writer.create('subjects', id, { name, category, type }).data,
  );
  const saved = app.writer.update(school, {
    accountSetup: flagged(school, 'sessionSetupCompleted'),
    educationSystem: system as RecordData,
    session: savedSession.id,
    sessionId: savedSession.id,
  });
  progress(app, id, event, 'Done', 100);
  app.writer.notify(id, [
    'school',
    'schools',
    'sessions',
    'terms',
    'cass',
    'classes',
    'class_sections',
    'subjects',
  ]);
  return {
    ...saved.data,
    classes,
    subjects: subjects.map((sub) => ({
      id: sub.id,
      name: sub.name,
      category: sub.category,
      type: sub.type,
    })),
    session: {
      id: savedSession.id,
      year,
      currentTerm: current,
      terms: terms.map((t) => ({
        id: t.id,
        name: t.data.name,
        start: t.data.start,
        end: t.data.end,
      })),
    },
  };
}

const attendanceStep = sectionStep(
  'attendance settings setup progress',
  'attendanceSettingsSet',
  ['markAttendanceSettings', 'staffAttendanceSettings', 'location'],
  ['markAttendanceSettings'],
);

/**
 * One mutation serves two screens: the setup step and the settings page send the attendance
 * sections; the lesson check-in settings send only the time zone and the teachers' policy.
 */
function attendanceSettingsUpdate(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const checkIn = input.timezone !== undefined || input.teacherAttendancePolicy !== undefined;
  if (!checkIn) return attendanceStep(args, ctx);
  if (input.markAttendanceSettings === undefined || input.markAttendanceSettings === null)
    return updateCheckInSettings(args, ctx);
  attendanceStep(args, ctx);
  return updateCheckInSettings(args, ctx);
}

/** The seven steps of a new school's setup. */
export const setupFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    basicSetup: { type: 'School', resolve: basicSetup },
    sessionSetup: { type: 'School', resolve: sessionSetup },
    systemConfigurationSetup: {
      type: 'School',
      resolve: sectionStep('customization setup progress', 'systemConfigurationSet', [
        'systemConfiguration',
      ]),
    },
    attendanceSettingsUpdate: { type: 'School', resolve: attendanceSettingsUpdate },
    feesStructureSetup: {
      type: 'School',
      resolve: sectionStep('fees setup progress', 'feesStructureSet', ['feesStructure']),
    },
    profileSetup: {
      type: 'School',
      resolve: sectionStep('profile setup progress', 'profileCompleted', ['profile']),
    },
    reportPreferencesSetup: {
      type: 'School',
      resolve: sectionStep('report preferences setup progress', 'reportPreferencesSet', [
        'reportPreferences',
      ]),
    },
  },
};
