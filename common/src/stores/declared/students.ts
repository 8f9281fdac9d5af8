import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

export const students: StoreDeclaration = {
  name: 'students',
  label: 'Students',
  sealedFor: ['admin', 'teacher'],
  teacherScoped: true,
  fields: `
    address { city state street } attendanceStats { present absent late percentage } attendanceRate
    averagePercentage averagePercentageDifference awards behavioralPoints class { id } _deleted
    deletedAt department dob documents { birthCertificate transcript proofOfResidence } email
    extracurriculars externalExamType { id } firstName gpa
    gradeTrends { termIndex average } guardians { name email phone address relationship }
    hasSeenExamGuide healthInfo { allergies bloodType emergencyContact genotype medicalConditions }
    hobbies house id image infractions isExternalCandidate lastLogin lastName nationality
    noOfSubjects notes phone preferredLanguage recentGrades { subject percentage name } religion
    role sex soo status isActive graduatedAt graduatingSession { id } studentId
    subjectGradeTrends { subject trends { termIndex average } } subjects { id name } school { id }
    transportation { route driver } transportationSystem updatedAt yearAdmitted classId createdAt
  `,
  admin: { stem: 'Student', fetchByRead: true, pick: { omit: ['classId', 'createdAt'] } },
  teacher: {
    stem: 'TeacherStudent',
    pullOnly: true,
    fetchByRead: true,
    pick: {
      omit: [
        'attendanceStats',
        'attendanceRate',
        'averagePercentageDifference',
        'extracurriculars',
        'gradeTrends',
        'hasSeenExamGuide',
        'noOfSubjects',
        'recentGrades',
        'subjectGradeTrends',
        'classId',
        'createdAt',
      ],
    },
  },
  read: {
    operation: 'GetStudents',
    field: 'students',
    inputType: 'StudentQueryInput!',
    pick: {
      only: [
        'averagePercentage',
        '_deleted',
        'deletedAt',
        'department',
        'firstName',
        'id',
        'lastName',
        'sex',
        'studentId',
        'updatedAt',
        'classId',
        'createdAt',
      ],
    },
  },
  shape: {
    localChecks: { required: ['id', 'firstName', 'lastName'], finite: ['age'] },
    fields: {
      schoolId: f.ref('schools'),
      classId: f.ref('classes'),
      // The admission number people type, not a reference.
      studentId: f.text({ notNull: true }),
      firstName: f.text({ notNull: true }),
      lastName: f.text({ notNull: true }),
      email: f.text(),
      phone: f.text(),
      dob: f.date(),
      sex: f.text(),
      image: f.text(),
      role: f.text({ default: 'Student' }),
      status: f.text({ default: 'ACTIVE' }),
      isActive: f.boolean({ default: true }),
      averagePercentage: f.number(),
      attendanceRate: f.number(),
      department: f.text(),
      nationality: f.text(),
      religion: f.text(),
      house: f.text(),
      soo: f.text(),
      preferredLanguage: f.text({ default: 'English' }),
      gpa: f.number({ default: 0 }),
      behavioralPoints: f.whole({ default: 100 }),
      lastLogin: f.dateTime(),
      yearAdmitted: f.text(),
      transportationSystem: f.boolean({ default: false }),
      noOfSubjects: f.whole({ default: 0 }),
      averagePercentageDifference: f.whole({ default: 0 }),
      address: f.json({ sealed: true }),
      gradeTrends: f.json(),
      attendanceStats: f.json(),
      subjectGradeTrends: f.json(),
      recentGrades: f.json(),
      guardians: f.json({ sealed: true }),
      healthInfo: f.json({ sealed: true }),
      documents: f.json({ sealed: true }),
      transportation: f.json({ sealed: true }),
      hobbies: f.json({ sealed: true }),
      notes: f.json({ sealed: true }),
      infractions: f.json({ sealed: true }),
      awards: f.json({ sealed: true }),
      assignments: f.json({ column: 'assignment_ids' }),
      attendances: f.json({ column: 'attendance_ids' }),
      extracurriculars: f.json({ column: 'extracurricular_ids' }),
      grades: f.json({ column: 'grade_ids' }),
      midTermReports: f.json({ column: 'mid_term_report_ids' }),
      payments: f.json({ column: 'payment_ids' }),
      scholarships: f.json({ column: 'scholarship_ids' }),
      subjects: f.json({ column: 'subject_ids' }),
      teachers: f.json({ column: 'teacher_ids' }),
      terminalReports: f.json({ column: 'terminal_report_ids' }),
      weeklyReports: f.json({ column: 'weekly_report_ids' }),
      graduatedAt: f.dateTime(),
      graduatingSessionId: f.ref('sessions'),
      isExternalCandidate: f.boolean({ default: false }),
      externalExamTypeId: f.ref('exam_types'),
      hasSeenExamGuide: f.boolean({ default: false }),
    },
    unique: [
      {
        fields: ['studentId'],
        normalise: AS_NAMES,
        taken: (r) => `Another student has admission number ${String(r.studentId).trim()}.`,
      },
    ],
  },
};
