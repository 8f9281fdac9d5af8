import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';
import { STAFF_ACCOUNT_FIELDS, STAFF_EMAIL_KEY } from './sharedFields';

export const nonTeachingStaff: StoreDeclaration = {
  name: 'non_teaching_staff',
  label: 'Non-teaching staff',
  sealedFor: ['admin', 'non-teaching-staff'],
  fields: `
    _deleted deletedAt id updatedAt staffType school { id } firstName lastName email phone dob title
    sex image status employmentType employmentDate experienceYears isActive supervisor { id }
    subordinates { id } assignedDuties validId { id image name }
    documents { id name type url fileType issueDate expiryDate uploadedAt }
    addressCoordinates { lat lng } salary qualification lastLogin address { street city state }
    emergencyContact { address name phone relationship email }
    bankDetails { accountName accountNumber bankName } certifications permissions role roleCategory
    department shift assignedEquipment { id name serialNumber assignedDate }
    license { number type expiryDate }
  `,
  admin: { stem: 'NonTeachingStaff' },
  shape: {
    fields: {
      ...STAFF_ACCOUNT_FIELDS,
      // A staff member's reviews are kept as references to the review records.
      performanceReviews: f.json({ column: 'performance_review_ids' }),
      role: f.text({ notNull: true, alsoAs: ['nonTeachingRole'] }),
      roleCategory: f.text({ notNull: true }),
      shift: f.text(),
      supervisorId: f.text(),
      subordinates: f.json({ column: 'subordinate_ids' }),
      assignedEquipment: f.json({ sealed: true }),
      license: f.json({ sealed: true }),
      attendanceRecords: f.json({ column: 'attendance_record_ids' }),
      staffType: f.text({ default: 'NonTeachingStaff' }),
    },
    unique: [STAFF_EMAIL_KEY],
  },
};
