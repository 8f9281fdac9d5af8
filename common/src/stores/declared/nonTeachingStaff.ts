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
      role: f.text({ notNull: true, alsoAs: ['nonTeachingRole'] }),
      roleCategory: f.text({ notNull: true }),
      shift: f.text(),
      supervisorId: f.text(),
      subordinates: f.json(),
      assignedEquipment: f.json(),
      license: f.json(),
      attendanceRecords: f.json(),
      staffType: f.text({ default: 'NonTeachingStaff' }),
    },
    unique: [STAFF_EMAIL_KEY],
  },
};
