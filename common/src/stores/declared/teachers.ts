import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';
import { STAFF_ACCOUNT_FIELDS, STAFF_EMAIL_KEY } from './sharedFields';

export const teachers: StoreDeclaration = {
  name: 'teachers',
  label: 'Teachers',
  sealedFor: ['admin', 'teacher'],
  fields: `
    attendanceRate classSectionId qualifications { degree institution year id }
    teachingLicense { number expiryDate } role specialization classTeacher departmentHead department
    teachingLoad studentRatings lessonPlansSubmitted id firstName lastName email phone dob title sex
    image address { street city state } addressCoordinates { lat lng }
    emergencyContact { address name phone relationship email } school { id } employmentDate
    employmentType isActive status salary experienceYears
    bankDetails { accountName accountNumber bankName } validId { id image name } qualification
    certifications assignedDuties performanceReviews { review id } permissions lastLogin createdAt
    updatedAt staffType _deleted deletedAt subjects { id classes subject { id name } }
    documents { id name type url fileType issueDate expiryDate uploadedAt }
    availability {
      id basedOn { id } availability { day availablePeriods }
      fixedSchedules {
        class { id } day event facility { id name } note period subject { id name } type
      }
    }
    teachingLoadBreakdown { totalHours byDay { MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY } } schoolId
    noOfQuestions noOfStudents noOfSubjects questions { id } effectivePermissions
  `,
  admin: {
    stem: 'Teacher',
    fetchByRead: true,
    pick: {
      omit: [
        'subjects.classes',
        'subjects.subject',
        'availability.basedOn',
        'availability.availability',
        'availability.fixedSchedules',
        'schoolId',
        'noOfQuestions',
        'noOfStudents',
        'noOfSubjects',
        'questions',
        'effectivePermissions',
      ],
    },
  },
  teacher: { stem: 'TeacherProfile', fetchByRead: true },
  read: {
    operation: 'GetTeachers',
    field: 'teachers',
    inputType: 'TeacherQueryInput!',
    pick: {
      omit: [
        'subjects.classes',
        'subjects.subject',
        'documents',
        'availability.basedOn',
        'availability.availability',
        'availability.fixedSchedules',
        'teachingLoadBreakdown',
        'schoolId',
        'noOfStudents',
        'questions',
        'effectivePermissions',
      ],
    },
  },
  shape: {
    localChecks: { required: ['id', 'email', 'role'], finite: ['experienceYears', 'salary'] },
    fields: {
      ...STAFF_ACCOUNT_FIELDS,
      // A teacher's reviews are kept only in the sealed record (a staff member's are references).
      performanceReviews: f.json({ sealed: true }),
      staffType: f.text({ notNull: true, default: 'Teacher' }),
      role: f.text({ default: 'teacher' }),
      specialization: f.text(),
      classTeacher: f.boolean({ default: false }),
      departmentHead: f.boolean({ default: false }),
      teachingLoad: f.whole({ default: 0 }),
      teachingLoadBreakdown: f.text(),
      studentRatings: f.number({ default: 0 }),
      lessonPlansSubmitted: f.whole({ default: 0 }),
      noOfQuestions: f.whole({ default: 0 }),
      noOfSubjects: f.whole({ default: 0 }),
      noOfStudents: f.whole({ default: 0 }),
      attendanceRate: f.number({ default: 0 }),
      classSectionId: f.ref('class_sections'),
      availabilityId: f.ref('teacher_availability'),
      teachingLicense: f.text(),
      qualifications: f.json({ sealed: true }),
      subjects: f.json({ column: 'subject_ids' }),
      questions: f.json({ column: 'question_ids' }),
      teachingAids: f.json({ column: 'teaching_aid_ids' }),
    },
    unique: [STAFF_EMAIL_KEY],
  },
};
