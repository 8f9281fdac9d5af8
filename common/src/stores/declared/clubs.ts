import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const clubs: StoreDeclaration = {
  name: 'clubs',
  label: 'Clubs',
  fields: `
    _deleted deletedAt id updatedAt school { id } name description category isActive maxMembers
    duesAmount duesFrequency members { id } activities leader { id }
    staffInCharge { id firstName lastName }
    leadershipTeam { id role student { id firstName lastName } assignedDate }
    membership {
      id student { id firstName lastName } status requestedDate decidedDate decidedBy
      duesByTerm { term { id name } amountDue amountPaid status paidDate method recordedBy notes }
      currentTermDues {
        term { id name } amountDue amountPaid status paidDate method recordedBy notes
      }
    }
    createdAt
  `,
  admin: {
    stem: 'Club',
    fetchByRead: true,
    pick: {
      omit: [
        'staffInCharge.firstName',
        'staffInCharge.lastName',
        'leadershipTeam.student.firstName',
        'leadershipTeam.student.lastName',
        'membership.student.firstName',
        'membership.student.lastName',
        'membership.duesByTerm.term.name',
        'membership.currentTermDues.term.name',
        'createdAt',
      ],
    },
  },
  read: { operation: 'GetClubs', field: 'clubs', inputType: 'ClubQueryInput!' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      name: f.text({ notNull: true }),
      description: f.text(),
      category: f.text(),
      patronId: f.ref('teachers', { alsoAs: ['staffInCharge'] }),
      meetingDay: f.text(),
      meetingTime: f.text(),
      isActive: f.boolean({ default: true }),
      maxMembers: f.whole(),
      members: f.json({ column: 'member_ids' }),
      activities: f.json({ column: 'achievements' }),
      leaderId: f.text(),
      duesAmount: f.number(),
      duesFrequency: f.text(),
      leadershipTeam: f.json({ whole: true }),
      membership: f.json({ whole: true }),
    },
  },
};
