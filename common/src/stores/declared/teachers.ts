import type { StoreDeclaration } from '../storeDeclaration';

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
};
