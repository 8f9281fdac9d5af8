import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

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
    fields: {
      schoolId: f.ref('schools'),
      staffType: f.text({ notNull: true, default: 'Teacher' }),
      firstName: f.text({ notNull: true }),
      lastName: f.text({ notNull: true }),
      email: f.text({ notNull: true }),
      phone: f.text(),
      dob: f.date(),
      sex: f.text(),
      image: f.text(),
      role: f.text({ default: 'teacher' }),
      status: f.text({ default: 'PENDING' }),
      isActive: f.boolean({ default: true }),
      employmentType: f.text({ default: 'FULL_TIME' }),
      employmentDate: f.date(),
      salary: f.number(),
      experienceYears: f.whole(),
      qualification: f.text(),
      lastLogin: f.dateTime(),
      specialization: f.text(),
      department: f.text(),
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
      address: f.json(),
      documents: f.json(),
      addressCoordinates: f.json(),
      performanceReviews: f.json(),
      emergencyContact: f.json(),
      bankDetails: f.json(),
      validId: f.json(),
      certifications: f.json(),
      assignedDuties: f.json(),
      permissions: f.json(),
      pushSubscriptions: f.json(),
      qualifications: f.json(),
      subjects: f.json(),
      questions: f.json(),
      teachingAids: f.json(),
      title: f.text(),
      effectivePermissions: f.json(),
    },
    unique: [
      {
        fields: ['email'],
        normalise: AS_NAMES,
        taken: () => 'An account with this email already exists.',
      },
    ],
  },
};
