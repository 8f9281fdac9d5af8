import type { StoreDeclaration } from '../storeDeclaration';

export const students: StoreDeclaration = {
  name: 'students',
  label: 'Students',
  sealedFor: ['admin', 'teacher'],
  teacherScoped: true,
  fields: `
    address { city state street } attendanceStats { present absent late percentage } attendanceRate
    averagePercentage averagePercentageDifference awards behavioralPoints class { id } _deleted
    deletedAt department dob documents { birthCertificate transcript proofOfResidence } email
    extracurriculars { id name } externalExamType { id } firstName gpa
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
};
