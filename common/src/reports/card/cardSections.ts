// The report card's texts, block by block, as every layout shows them: worked out once from the
// card's view so the card on screen and the server's PDF print the same words and figures.
import { formatDate } from '../../dates/formatDate';
import { EXTRACURRICULAR, RATING_GROUPS, traitLabel } from '../../reportRatings/ratingTraits';
import { sentenceCase, titleCase } from '../../naming/textCase';
import { cardAttendance, cardAttendanceBasis, type CardView } from './cardView';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
const NONE = '—';

/** A picture of the card: its address and what it shows. */
export interface CardPicture {
  src: string;
  alt: string;
}

export type Fact = readonly [label: string, value: string];

export interface SchoolBlock {
  logo: CardPicture | null;
  watermark: CardPicture | null;
  /** Today's date, when the school prints it. */
  date: string;
  title: string;
  name: string;
  address: string;
  email: string;
  phone: string;
  heading: string;
}

export function schoolBlock(view: CardView, today: Date = new Date()): SchoolBlock {
  const { shows, school } = view;
  const branding = obj(school.branding);
  const address = obj(school.address);
  const logo = text(branding.logo);
  const title = text(obj(view.prefs.reportCardSettings).reportCardTitle);
  const addressLine = [address.street, address.city, address.country]
    .map(text)
    .filter(Boolean)
    .map((part) => titleCase(part))
    .join(', ');
  return {
    watermark: shows('reportCardSettings', 'showWatermark') && logo ? { src: logo, alt: '' } : null,
    date: shows('reportCardSettings', 'showReportCardDate') ? formatDate(today) : '',
    title: shows('reportCardSettings', 'showReportCardTitle') ? title : '',
    logo:
      shows('schoolDetailsSettings', 'showSchoolLogo') && logo
        ? { src: logo, alt: 'School logo' }
        : null,
    name: titleCase(school.name ?? null),
    address: addressLine ? `${addressLine}.` : '',
    // An address is shown as the school wrote it: a mailbox's case is its own.
    email: text(school.email),
    phone: text(school.phone),
    heading: `${view.termName} Report ${view.sessionLabel} Academic Session`.replace(/\s+/g, ' '),
  };
}

/** The student block's facts, then the class block's. */
export function cardFacts(view: CardView): { student: Fact[]; standing: Fact[] } {
  const { shows, student } = view;
  const student_: Fact[] = [['Name', view.studentName]];
  if (shows('studentDetailsSettings', 'showAdmissionNo'))
    student_.push(['Student Id', view.studentId || NONE]);
  if (shows('studentDetailsSettings', 'showGender'))
    student_.push(['Gender', text(student.sex) ? titleCase(student.sex) : NONE]);
  if (shows('studentDetailsSettings', 'showDateOfBirth'))
    student_.push(['Age', view.age === null ? NONE : `${view.age} years`]);
  student_.push(['Class', view.className || NONE]);
  if (view.nextTermBegins) student_.push(['Next Term Begins', formatDate(view.nextTermBegins)]);

  const standing: Fact[] = [['Percentage', `${view.totals.percentage}%`]];
  if (shows('administrativeDetailsSettings', 'showPosition'))
    standing.push(['Position', view.position === null ? NONE : String(view.position)]);
  if (shows('administrativeDetailsSettings', 'showNoOfStudents'))
    standing.push(['No of Students in class', text(view.noOfStudents) || NONE]);
  const attendance = shows('attendanceSettings', 'showAttendance')
    ? cardAttendance(view, true)
    : '';
  if (attendance) standing.push(['Attendance', attendance], ...daysCounted(view, true));
  if (shows('administrativeDetailsSettings', 'showClassTeacher'))
    standing.push(['Class Teacher', view.classTeacher || NONE]);
  return { student: student_, standing };
}

/** The row that says what the attendance is out of, when it has a total. */
function daysCounted(view: CardView, withSchoolDays: boolean): Fact[] {
  const basis = cardAttendanceBasis(view, withSchoolDays);
  return basis ? [['Days counted', basis]] : [];
}

/** The student's picture, when the school prints it and the student has one. */
export function studentPicture(view: CardView): CardPicture | null {
  const src = text(view.student.image);
  return view.shows('studentDetailsSettings', 'showPicture') && src
    ? { src, alt: 'Student' }
    : null;
}

export interface ScoreTable {
  columns: string[];
  rows: { id: string; cells: string[] }[];
  /** The closing rows: their label spans the subject and CASS columns. */
  totals: Fact[];
  /** How many columns a closing row's label spans. */
  labelSpan: number;
}

/** The classic card's score table: a column per CASS percentage, then the school's switches. */
export function classicScoreTable(view: CardView): ScoreTable {
  const { shows } = view;
  const grade = shows('remarksSettings', 'showGrade');
  const remark = shows('remarksSettings', 'showRemark');
  const teacher = shows('administrativeDetailsSettings', 'showSubjectTeacher');
  const comment = shows('remarksSettings', 'showSubjectTeacherComment');
  const columns = ['Subject', ...view.columns, 'Total'];
  if (grade) columns.push('Grade');
  if (remark) columns.push('Remark');
  if (teacher) columns.push('Teacher');
  if (comment) columns.push('Teacher comment');
  return {
    columns,
    rows: view.rows.map((r) => {
      const cells = [r.name, ...r.cells, String(r.total)];
      if (grade) cells.push(r.grade);
      if (remark) cells.push(r.remark);
      // A subject nobody is named for reads "Null", as the school's cards always have.
      if (teacher) cells.push(r.teacher || 'Null');
      if (comment) cells.push(sentenceCase(r.comment));
      return { id: r.id, cells };
    }),
    totals: [
      ['Total Marks Scored', String(view.totals.scored)],
      ['Total Marks Obtainable', String(view.totals.obtainable)],
      ['Percentage', `${view.totals.percentage}%`],
    ],
    labelSpan: 1 + view.columns.length,
  };
}

/** The compact card's table: subject, total and the grade and remark the school shows. */
export function compactScoreTable(view: CardView): ScoreTable {
  const grade = view.shows('remarksSettings', 'showGrade');
  const remark = view.shows('remarksSettings', 'showRemark');
  const columns = ['Subject', 'Total'];
  if (grade) columns.push('Grade');
  if (remark) columns.push('Remark');
  return {
    columns,
    rows: view.rows.map((r) => {
      const cells = [r.name, String(r.total)];
      if (grade) cells.push(r.grade);
      if (remark) cells.push(r.remark);
      return { id: r.id, cells };
    }),
    totals: [['Total', `${view.totals.scored} / ${view.totals.obtainable}`]],
    labelSpan: 1,
  };
}

/** "<school name> — <term name>". */
export const compactTitle = (view: CardView) =>
  `${titleCase(view.school.name ?? null)} — ${view.termName}`;

/** "Ada Okon (S-1) · Jss 1 A · 54% overall · Position 3 · Attendance 58". */
export function compactByline(view: CardView): string {
  const { shows } = view;
  const attendance = shows('attendanceSettings', 'showAttendance')
    ? cardAttendance(view, false)
    : '';
  const position =
    shows('administrativeDetailsSettings', 'showPosition') && view.position !== null
      ? ` · Position ${view.position}`
      : '';
  const basis = cardAttendanceBasis(view, false);
  return (
    `${view.studentName} (${view.studentId || NONE}) · ${view.className} · ${view.totals.percentage}% overall` +
    position +
    (attendance ? ` · Attendance ${attendance}` : '') +
    (attendance && basis ? ` (${basis.toLowerCase()})` : '')
  );
}

/** The modern card's badge, byline and summary figures. */
export function modernHead(view: CardView) {
  const { shows } = view;
  const attendance = shows('attendanceSettings', 'showAttendance')
    ? cardAttendance(view, false)
    : '';
  const summaries: Fact[] = [['Overall', `${view.totals.percentage}%`]];
  if (shows('administrativeDetailsSettings', 'showPosition') && view.position !== null)
    summaries.push(['Position', String(view.position)]);
  if (attendance) summaries.push(['Attendance', attendance], ...daysCounted(view, false));
  return {
    badge: text(obj(view.prefs.reportCardSettings).reportCardTitle) || 'Terminal Report',
    name: titleCase(view.school.name ?? null),
    byline: [view.studentName, view.className, view.termName].filter(Boolean).join(' · '),
    summaries,
  };
}

/** A modern subject card's lines: name, "<total>%", "Grade <letter> · <remark>". */
export const modernSubjects = (view: CardView) =>
  view.rows.map((r) => ({
    id: r.id,
    name: r.name,
    total: `${r.total}%`,
    grade: `Grade ${r.grade} · ${r.remark}`,
  }));

export interface KeyedTable {
  title: string;
  rows: string[][];
}

const RATING_SECTIONS = [
  { title: 'Affective Areas', field: 'affectiveAreas', settings: 'affectiveAreasSettings' },
  { title: 'Cognitive Skills', field: 'cognitiveSkills', settings: 'cognitiveSkillsSettings' },
  {
    title: 'Extracurricular Activities',
    field: 'extracurricularActivities',
    settings: 'extracurricularActivitiesSettings',
  },
  {
    title: 'Psychomotor Skills',
    field: 'psychomotorSkills',
    settings: 'psychomotorSkillsSettings',
  },
] as const;

const traitsOf = (field: string): readonly string[] =>
  RATING_GROUPS.find((g) => g.key === field)?.traits ?? EXTRACURRICULAR.map((a) => a.key as string);

const capital = (key: string) => key.charAt(0).toUpperCase() + key.slice(1);

function ratingValue(v: unknown): string {
  if (v === null || v === undefined || v === '') return NONE;
  return typeof v === 'string' ? titleCase(v) : String(v);
}

/** The rating tables of the classic card, each with the fields its settings switch on. */
export function ratingTables(view: CardView): KeyedTable[] {
  return RATING_SECTIONS.flatMap((section) => {
    const values = obj(view.report[section.field]);
    const keys = traitsOf(section.field).filter((k) =>
      view.shows(section.settings, `show${capital(k)}`),
    );
    return keys.length
      ? [{ title: section.title, rows: keys.map((k) => [traitLabel(k), ratingValue(values[k])]) }]
      : [];
  });
}

const rowsOf = (rows: unknown): string[][] =>
  (Array.isArray(rows) ? rows : []).filter(Array.isArray).map((row) => row.map(String));

/** "Keys to Rating" and "Grade System", as the school's grading switches allow. */
export function keyTables(view: CardView): KeyedTable[] {
  const tables: KeyedTable[] = [];
  if (view.shows('grading', 'showRatingKey'))
    tables.push({ title: 'Keys to Rating', rows: rowsOf(view.prefs.ratingKeys) });
  if (view.shows('grading', 'showGradingSystem'))
    tables.push({ title: 'Grade System', rows: rowsOf(view.scale) });
  return tables.filter((t) => t.rows.length > 0);
}

/** The note shows unless the school switched it off (under either spelling of the key). */
export const showsBehaviouralNote = (view: CardView) =>
  view.shows('remarksSettings', 'showBehavioralNote');

export interface RemarkBlock {
  title: string;
  text: string;
  /** A caption before the pictures ("Signature and Stamp"), or "". */
  caption: string;
  pictures: CardPicture[];
}

/** The classic card's closing remarks with their signatures and the school's stamp. */
export function classicRemarks(view: CardView): RemarkBlock[] {
  const { shows, remarks } = view;
  const branding = obj(view.school.branding);
  const blocks: RemarkBlock[] = [];
  if (showsBehaviouralNote(view)) {
    const signature = text(obj(view.report.classTeacher).signature);
    blocks.push({
      title: 'Behavioural Note',
      text: sentenceCase(remarks.behavioralNote),
      caption: '',
      pictures:
        shows('administrativeDetailsSettings', 'showTeacherSignature') && signature
          ? [{ src: signature, alt: "Class teacher's signature" }]
          : [],
    });
  }
  if (shows('remarksSettings', 'showAcademicSummary')) {
    const stamped = shows('schoolDetailsSettings', 'showStamp');
    blocks.push({
      title: 'Academic Summary',
      text: sentenceCase(remarks.academicSummary),
      caption: stamped ? 'Signature and Stamp' : '',
      pictures: stamped
        ? [
            { src: text(branding.signature), alt: 'Signature' },
            { src: text(branding.stamp), alt: 'Stamp' },
          ].filter((p) => p.src)
        : [],
    });
  }
  if (shows('remarksSettings', 'showParentFeedback'))
    blocks.push({
      title: 'Parent Feedback',
      text: text(view.report.parentFeedback) || NONE,
      caption: '',
      pictures: [],
    });
  return blocks;
}

/** The modern and compact cards' remarks: the summary, then the behavioural note. */
export function shortRemarks(view: CardView): { title: string; text: string }[] {
  const out: { title: string; text: string }[] = [];
  if (view.shows('remarksSettings', 'showAcademicSummary'))
    out.push({ title: 'Academic Summary', text: sentenceCase(view.remarks.academicSummary) });
  if (showsBehaviouralNote(view))
    out.push({ title: 'Behavioural Note', text: sentenceCase(view.remarks.behavioralNote) });
  return out;
}

/** Every picture the card in its layout shows, each address once. */
export function cardPictures(view: CardView): string[] {
  const all: (CardPicture | null)[] =
    view.layout === 'CLASSIC'
      ? [
          schoolBlock(view).watermark,
          schoolBlock(view).logo,
          studentPicture(view),
          ...classicRemarks(view).flatMap((b) => b.pictures),
        ]
      : [];
  return [...new Set(all.flatMap((p) => (p ? [p.src] : [])))];
}
