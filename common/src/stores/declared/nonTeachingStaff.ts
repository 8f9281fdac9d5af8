import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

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
      schoolId: f.ref('schools'),
      firstName: f.text({ notNull: true }),
      lastName: f.text({ notNull: true }),
      email: f.text({ notNull: true }),
      phone: f.text(),
      dob: f.date(),
      sex: f.text(),
      image: f.text(),
      role: f.text({ notNull: true, alsoAs: ['nonTeachingRole'] }),
      roleCategory: f.text({ notNull: true }),
      status: f.text({ default: 'PENDING' }),
      isActive: f.boolean({ default: true }),
      employmentType: f.text({ default: 'FULL_TIME' }),
      employmentDate: f.date(),
      salary: f.number(),
      experienceYears: f.whole(),
      qualification: f.text(),
      lastLogin: f.dateTime(),
      department: f.text(),
      shift: f.text(),
      supervisorId: f.text(),
      address: f.json(),
      documents: f.json(),
      emergencyContact: f.json(),
      bankDetails: f.json(),
      validId: f.json(),
      certifications: f.json(),
      assignedDuties: f.json(),
      permissions: f.json(),
      pushSubscriptions: f.json(),
      subordinates: f.json(),
      assignedEquipment: f.json(),
      license: f.json(),
      attendanceRecords: f.json(),
      performanceReviews: f.json(),
      staffType: f.text({ default: 'NonTeachingStaff' }),
      title: f.text(),
      effectivePermissions: f.json(),
      addressCoordinates: f.json(),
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
