// The switch groups of the report preferences, as the settings page shows them.

export interface PreferenceField {
  key: string;
  label: string;
  hint?: string;
}

export interface PreferenceGroup {
  key: string;
  title: string;
  fields: readonly PreferenceField[];
}

const plain = (pairs: ReadonlyArray<readonly [string, string]>): PreferenceField[] =>
  pairs.map(([key, label]) => ({ key, label }));

export const PREFERENCE_GROUPS: readonly PreferenceGroup[] = [
  {
    key: 'administrativeDetailsSettings',
    title: 'Administrative Details',
    fields: [
      { key: 'showClassTeacher', label: 'Class teacher', hint: "Show the student's class teacher" },
      {
        key: 'showFinalYearAverage',
        label: 'Final year average',
        hint: 'Show the average of all terms in the final term',
      },
      {
        key: 'showNoOfStudents',
        label: 'Number of students',
        hint: 'Show the number of students in the class',
      },
      { key: 'showPosition', label: 'Position', hint: "Show the student's position in class" },
      {
        key: 'showPrincipalSignature',
        label: "Principal's signature",
        hint: "Show the principal's signature on the report",
      },
      { key: 'showStamp', label: 'School stamp', hint: 'Show the school stamp on the report' },
      {
        key: 'showSubjectTeacher',
        label: 'Subject teacher',
        hint: 'Show the name of each subject teacher',
      },
      {
        key: 'showTeacherSignature',
        label: "Class teacher's signature",
        hint: "Show the class teacher's signature on the report",
      },
    ],
  },
  {
    key: 'affectiveAreasSettings',
    title: 'Affective Areas',
    fields: plain([
      ['showAttentiveness', 'Attentiveness'],
      ['showAttitude', 'Attitude'],
      ['showCooperation', 'Cooperation'],
      ['showHonesty', 'Honesty'],
      ['showLeadershipSkills', 'Leadership skills'],
      ['showNeatness', 'Neatness'],
      ['showPoliteness', 'Politeness'],
      ['showPunctuality', 'Punctuality'],
      ['showRespect', 'Respect'],
      ['showVerbalFluency', 'Verbal fluency'],
    ]),
  },
  {
    key: 'attendanceSettings',
    title: 'Attendance (on report card)',
    fields: plain([
      ['showAttendance', 'Attendance rate'],
      ['showDaysAbsent', 'Days absent'],
      ['showDaysPresent', 'Days present'],
    ]),
  },
  {
    key: 'cognitiveSkillsSettings',
    title: 'Cognitive Skills',
    fields: plain([
      ['showProblemSolving', 'Problem solving'],
      ['showCriticalThinking', 'Critical thinking'],
      ['showCreativity', 'Creativity'],
    ]),
  },
  {
    key: 'extracurricularActivitiesSettings',
    title: 'Extracurricular Activities',
    fields: plain([
      ['showSportsParticipation', 'Sports participation'],
      ['showClubInvolvement', 'Club involvement'],
      ['showArtProjects', 'Art projects'],
    ]),
  },
  {
    key: 'grading',
    title: 'Grading',
    fields: [
      { key: 'showGradingSystem', label: 'Grading system', hint: 'Show the A–F grading key' },
      { key: 'showRatingKey', label: 'Rating key', hint: 'Show the 1–5 affective rating key' },
    ],
  },
  {
    key: 'psychomotorSkillsSettings',
    title: 'Psychomotor Skills',
    fields: plain([
      ['showCraftSkills', 'Craft skills'],
      ['showDance', 'Dance'],
      ['showDrama', 'Drama'],
      ['showDrawing', 'Drawing'],
      ['showHandwriting', 'Handwriting'],
      ['showMusicalSkills', 'Musical skills'],
      ['showPhysicalFitness', 'Physical fitness'],
      ['showSports', 'Sports'],
    ]),
  },
  {
    key: 'remarksSettings',
    title: 'Remarks',
    fields: [
      { key: 'showAcademicSummary', label: 'Academic summary', hint: "Principal's comment" },
      { key: 'showBehavioralNote', label: 'Behavioural note', hint: "Class teacher's comment" },
      { key: 'showGrade', label: 'Grade', hint: "Show letter grade e.g. 'A'" },
      { key: 'showParentFeedback', label: 'Parent feedback' },
      { key: 'showRemark', label: 'Remark', hint: "Show remark e.g. 'Excellent'" },
      { key: 'showSubjectTeacherComment', label: "Subject teacher's comment" },
    ],
  },
  {
    key: 'reportCardSettings',
    title: 'Report Card',
    fields: [
      { key: 'showReportCardTitle', label: 'Report card title' },
      { key: 'showReportCardDate', label: 'Report card date' },
      { key: 'showWatermark', label: 'Watermark', hint: 'Show the school logo as a watermark' },
    ],
  },
  {
    key: 'schoolDetailsSettings',
    title: 'School Details',
    fields: plain([
      ['showSchoolLogo', 'School logo'],
      ['showStamp', 'School stamp'],
    ]),
  },
  {
    key: 'studentDetailsSettings',
    title: 'Student Details',
    fields: plain([
      ['showAdmissionNo', 'Admission number'],
      ['showDateOfBirth', 'Date of birth'],
      ['showGender', 'Gender'],
      ['showPicture', 'Picture'],
    ]),
  },
];
